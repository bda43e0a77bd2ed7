// The current user's registry on Windows (advapi32).

#include <windows.h>

#include <iterator>

#include "base/Registry.h"
#include "base/SystemErrorText.h"
#include "base/WideText.h"
#include "base/WinHolders.h"

namespace brisander {
namespace {

constexpr char kWriteFailure[] = "Die Einstellungen können nicht geändert werden: ";
constexpr char kHoldFailure[] = "Die Einstellungen können nicht gesperrt werden: ";

// The refusal as a sentence; empty when the system has no text for it.
std::string Failure(const char* what, DWORD code) {
  const std::string reason = SystemErrorText(code);
  return reason.empty() ? std::string() : what + reason;
}

bool HoldsText(uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// A text value's data as the registry holds it (UTF-16 units, low byte
// first) and as the program does (UTF-8). An odd last byte is no unit of
// text and is dropped.
std::vector<uint8_t> Utf8Data(const std::vector<uint8_t>& data) {
  std::u16string units(data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::string text = Utf8FromUtf16(units);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Utf16Data(const std::vector<uint8_t>& data) {
  const std::u16string units = Utf16FromUtf8(std::string(data.begin(), data.end()));
  std::vector<uint8_t> result;
  result.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    result.push_back(static_cast<uint8_t>(unit & 0xFF));
    result.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return result;
}

class WindowsKey : public RegistryBackend::Key {
 public:
  WindowsKey(UniqueRegistryKey key, std::string& lastFailure)
      : key_(std::move(key)), lastFailure_(lastFailure) {}

  std::optional<RegValue> Query(const std::string& name) override {
    const std::wstring wideName = Wide(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    RegValue value{type, std::vector<uint8_t>(size)};
    if (RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, value.data.data(),
                         &size) != ERROR_SUCCESS)
      return std::nullopt;
    value.type = type;
    value.data.resize(size);
    if (HoldsText(type)) value.data = Utf8Data(value.data);
    return value;
  }

  bool Set(const std::string& name, const RegValue& value) override {
    const std::vector<uint8_t> data = HoldsText(value.type) ? Utf16Data(value.data) : value.data;
    return Succeeded(RegSetValueExW(key_.get(), Wide(name).c_str(), 0, value.type, data.data(),
                                    static_cast<DWORD>(data.size())));
  }

  bool Delete(const std::string& name) override {
    return Succeeded(RegDeleteValueW(key_.get(), Wide(name).c_str()));
  }

  std::vector<std::string> ValueNames() override {
    std::vector<std::string> names;
    wchar_t name[16384];  // the longest value name the registry allows, and its NUL
    for (DWORD index = 0;; ++index) {
      DWORD length = std::size(name);
      if (RegEnumValueW(key_.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        return names;
      names.push_back(Utf8(std::wstring_view(name, length)));
    }
  }

 private:
  bool Succeeded(LONG result) {
    lastFailure_ = result == ERROR_SUCCESS ? std::string() : Failure(kWriteFailure, result);
    return result == ERROR_SUCCESS;
  }

  UniqueRegistryKey key_;
  std::string& lastFailure_;
};

// One mutex for every process of the user's session that changes the
// store in several steps.
constexpr wchar_t kHoldMutexName[] = L"Local\\BrisanderRegistryChange";
// As long as the Linux store waits for a busy store.
constexpr DWORD kHoldWaitMs = 10000;

// The registry has no transactions: a hold keeps the other holders out,
// and what was changed under it stays changed.
class MutexHold : public RegistryBackend::Hold {
 public:
  explicit MutexHold(UniqueKernelHandle mutex) : mutex_(std::move(mutex)) {}
  ~MutexHold() override {
    if (mutex_) ReleaseMutex(mutex_.get());
  }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;

  bool Commit() override {
    ReleaseMutex(mutex_.get());
    mutex_.reset();
    return true;
  }

 private:
  UniqueKernelHandle mutex_;
};

class WindowsRegistry : public RegistryBackend {
 public:
  std::unique_ptr<Key> Open(const std::string& path, bool create) override {
    UniqueRegistryKey key;
    LONG result =
        create
            ? RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.put(), nullptr)
            : RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, KEY_ALL_ACCESS, key.put());
    if (result != ERROR_SUCCESS) {
      if (create) lastFailure_ = Failure(kWriteFailure, result);
      return nullptr;
    }
    return std::make_unique<WindowsKey>(std::move(key), lastFailure_);
  }

  std::unique_ptr<Hold> HoldExclusively() override {
    UniqueKernelHandle mutex(CreateMutexW(nullptr, FALSE, kHoldMutexName));
    if (!mutex) {
      lastFailure_ = Failure(kHoldFailure, GetLastError());
      return nullptr;
    }
    // A holder that died holding it leaves it abandoned: the store is ours.
    const DWORD waited = WaitForSingleObject(mutex.get(), kHoldWaitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      lastFailure_ = std::string(kHoldFailure) + "von einem anderen Programm belegt";
      return nullptr;
    }
    return std::make_unique<MutexHold>(std::move(mutex));
  }

  bool DeleteEmptyKey(const std::string& path) override {
    UniqueRegistryKey key;
    const std::wstring widePath = Wide(path);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, widePath.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
      return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subkeys != 0 || values != 0)
      return false;
    key.reset();
    return RegDeleteKeyW(HKEY_CURRENT_USER, widePath.c_str()) == ERROR_SUCCESS;
  }

  std::string LastFailure() override { return lastFailure_; }

 private:
  std::string lastFailure_;
};

}  // namespace

RegistryBackend& CurrentUserRegistry() {
  static WindowsRegistry registry;
  return registry;
}

}  // namespace brisander
