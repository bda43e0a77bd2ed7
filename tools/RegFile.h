#pragma once
// Registry files (.reg) as the Windows registry tools write and read them:
// text that names keys in brackets and sets values below them.
//
// The writer gives the form of "Windows Registry Editor Version 5.00":
// UTF-16LE with a byte-order mark, CRLF line ends, hexadecimal data wrapped
// before the 80th column. The reader takes that form in UTF-16LE or UTF-8,
// and the older "REGEDIT4" form, whose text is 8-bit.
//
// On this side text is UTF-8: key paths, value names and the data of the
// string types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, each NUL a NUL byte),
// as the store holds them. A version 5 file holds the data of those types
// as UTF-16LE; the reader and the writer convert.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Registry.h"

namespace brisander {

struct RegFileValue {
  std::string name;               // "" is the key's default value (@)
  std::optional<RegValue> value;  // nothing: the value is to be deleted ("name"=-)
};

struct RegFileKey {
  std::string path;      // as written, e.g. HKEY_CURRENT_USER\Software\Quennick
  bool deleted = false;  // [-path]: the key is to be deleted with its subkeys
  std::vector<RegFileValue> values;
};

// Why a file could not be read or written; `line` counts from 1, and is 0
// where the fault is not in one line.
struct RegFileError {
  size_t line;
  std::string reason;
};

// The keys in the order of the file's bytes; throws RegFileError.
std::vector<RegFileKey> ReadRegFile(std::string_view bytes);

// The bytes of the whole file, version 5; throws RegFileError (line 0) for
// a path, name or text that is not UTF-8.
std::string WriteRegFile(const std::vector<RegFileKey>& keys);

}  // namespace brisander
