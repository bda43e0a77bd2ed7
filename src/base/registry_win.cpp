// The current user's registry on Windows (advapi32).

#include <windows.h>

#include "base/Registry.h"
#include "base/SystemErrorText.h"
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

class WindowsKey : public RegistryBackend::Key {
 public:
  WindowsKey(UniqueRegistryKey key, std::string& lastFailure)
      : key_(std::move(key)), lastFailure_(lastFailure) {}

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
    return Succeeded(RegSetValueExA(key_.get(), name.c_str(), 0, value.type, value.data.data(),
                                    static_cast<DWORD>(value.data.size())));
  }

  bool Delete(const std::string& name) override {
    return Succeeded(RegDeleteValueA(key_.get(), name.c_str()));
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
  bool Succeeded(LONG result) {
    lastFailure_ = result == ERROR_SUCCESS ? std::string() : Failure(kWriteFailure, result);
    return result == ERROR_SUCCESS;
  }

  UniqueRegistryKey key_;
  std::string& lastFailure_;
};

// One mutex for every process of the user's session that changes the
// store in several steps.
constexpr char kHoldMutexName[] = "Local\\BrisanderRegistryChange";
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
            ? RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, key.put(), nullptr)
            : RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    if (result != ERROR_SUCCESS) {
      if (create) lastFailure_ = Failure(kWriteFailure, result);
      return nullptr;
    }
    return std::make_unique<WindowsKey>(std::move(key), lastFailure_);
  }

  std::unique_ptr<Hold> HoldExclusively() override {
    UniqueKernelHandle mutex(CreateMutexA(nullptr, FALSE, kHoldMutexName));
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
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
      return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        subkeys != 0 || values != 0)
      return false;
    key.reset();
    return RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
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
