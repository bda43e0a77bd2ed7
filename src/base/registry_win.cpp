// The current user's registry on Windows (advapi32).

#include <windows.h>

#include "base/Registry.h"
#include "base/WinHolders.h"

namespace brisander {
namespace {

class WindowsKey : public RegistryBackend::Key {
 public:
  explicit WindowsKey(UniqueRegistryKey key) : key_(std::move(key)) {}

  std::optional<RegValue> Query(const std::string& name) override {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    RegValue value{type, std::vector<uint8_t>(size)};
    if (RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, value.data.data(), &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    value.type = type;
    value.data.resize(size);
    return value;
  }

  bool Set(const std::string& name, const RegValue& value) override {
    return RegSetValueExA(key_.get(), name.c_str(), 0, value.type, value.data.data(),
                          static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
  }

  bool Delete(const std::string& name) override {
    return RegDeleteValueA(key_.get(), name.c_str()) == ERROR_SUCCESS;
  }

  std::vector<std::string> ValueNames() override {
    std::vector<std::string> names;
    char name[16384];  // the longest value name the registry allows, and its NUL
    for (DWORD index = 0;; ++index) {
      DWORD length = sizeof name;
      if (RegEnumValueA(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        return names;
      names.emplace_back(name, length);
    }
  }

 private:
  UniqueRegistryKey key_;
};

class WindowsRegistry : public RegistryBackend {
 public:
  std::unique_ptr<Key> Open(const std::string& path, bool create) override {
    UniqueRegistryKey key;
    LONG result =
        create
            ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, key.put(), nullptr)
            : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    if (result != ERROR_SUCCESS) return nullptr;
    return std::make_unique<WindowsKey>(std::move(key));
  }
};

}  // namespace

RegistryBackend& CurrentUserRegistry() {
  static WindowsRegistry registry;
  return registry;
}

}  // namespace brisander
