/*
 * Looks the number up as an RCDATA resource of the running executable and returns a view of its
 * bytes. Each step runs only if the previous one succeeded, and any failure raises the not-found
 * error.
 */
#include <windows.h>

#include "resources/Pictures.h"

namespace brisander {

std::span<const uint8_t> FindPictureResource(int number) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(number), RT_RCDATA);
  HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw ResourceNotFoundError(number);
  return {static_cast<const uint8_t*>(data), SizeofResource(module, resource)};
}

}  // namespace brisander
