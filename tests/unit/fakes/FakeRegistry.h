/*
 * Holds one user's registry as a map from key path to named values. Open hands out FakeKey objects
 * that look up that map by path on every call, so all keys opened on one path see the same values.
 * Flags make opens, writes or holds fail. Each Set or Delete is logged in heldWrites or
 * unheldWrites, according to whether a FakeHold is alive. Put, Get and HasKey let a test seed and
 * inspect the map without opening keys.
 */
#pragma once
// An in-memory registry of one user, for tests of the rules above the
// platform's store.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Registry.h"

namespace brisander {

class FakeRegistry : public RegistryBackend {
 public:
  using Values = std::map<std::string, RegValue>;

  // refuseOpen fails even an existing key. Otherwise a missing key is made, empty, only when
  // create is set.
  std::unique_ptr<Key> Open(const std::string& path, bool create) override {
    if (refuseOpen) return nullptr;
    if (!keys.contains(path)) {
      if (!create) return nullptr;
      keys[path];
    }
    return std::make_unique<FakeKey>(*this, path);
  }

  // held is a single flag, cleared by the hold's Commit or by its destructor.
  std::unique_ptr<Hold> HoldExclusively() override {
    if (refuseHold) return nullptr;
    held = true;
    return std::make_unique<FakeHold>(*this);
  }

  // Refuses while the key has values or any subkey. "A" stays while "A\B" exists, but "AB" does
  // not block it, since only the path plus a backslash counts.
  bool DeleteEmptyKey(const std::string& path) override {
    auto key = keys.find(path);
    if (key == keys.end() || !key->second.empty()) return false;
    for (const auto& [other, values] : keys)
      if (other.rfind(path + "\\", 0) == 0) return false;
    keys.erase(key);
    return true;
  }

  std::string LastFailure() override { return lastFailure; }

  bool HasKey(const std::string& path) const { return keys.contains(path); }
  void Put(const std::string& path, const std::string& name, RegValue value) {
    keys[path][name] = std::move(value);
  }
  std::optional<RegValue> Get(const std::string& path, const std::string& name) const {
    auto key = keys.find(path);
    if (key == keys.end()) return std::nullopt;
    auto value = key->second.find(name);
    if (value == key->second.end()) return std::nullopt;
    return value->second;
  }

  std::map<std::string, Values> keys;
  bool refuseOpen = false;
  bool refuseWrites = false;
  bool refuseHold = false;
  // What the store says of its refusals.
  std::string lastFailure;
  // The store is held; every value changed meanwhile is named in heldWrites,
  // every other one in unheldWrites.
  bool held = false;
  std::vector<std::string> heldWrites;
  std::vector<std::string> unheldWrites;
  // Told the name of every value written.
  std::function<void(const std::string&)> onSet;

 private:
  // Every change lasts at once, as in the Windows registry.
  class FakeHold : public Hold {
   public:
    explicit FakeHold(FakeRegistry& registry) : registry_(registry) {}
    // Writes already went into keys, so dropping a hold without Commit only clears the flag;
    // nothing is undone.
    ~FakeHold() override { registry_.held = false; }
    bool Commit() override {
      registry_.held = false;
      return true;
    }

   private:
    FakeRegistry& registry_;
  };

  class FakeKey : public Key {
   public:
    FakeKey(FakeRegistry& registry, std::string path)
        : registry_(registry), path_(std::move(path)) {}
    std::optional<RegValue> Query(const std::string& name) override {
      // keys[path_] puts the key back, empty, if it was deleted after this object was opened.
      auto& values = registry_.keys[path_];
      auto it = values.find(name);
      if (it == values.end()) return std::nullopt;
      return it->second;
    }
    bool Set(const std::string& name, const RegValue& value) override {
      if (registry_.refuseWrites) return false;
      // onSet runs before the value is stored, so it still sees the old value. Refused writes are
      // neither passed to onSet nor logged.
      if (registry_.onSet) registry_.onSet(name);
      (registry_.held ? registry_.heldWrites : registry_.unheldWrites).push_back(name);
      registry_.keys[path_][name] = value;
      return true;
    }
    bool Delete(const std::string& name) override {
      if (registry_.refuseWrites) return false;
      (registry_.held ? registry_.heldWrites : registry_.unheldWrites).push_back(name);
      // The name is logged even when it is missing, and only then does this return false.
      return registry_.keys[path_].erase(name) > 0;
    }
    std::vector<std::string> ValueNames() override {
      std::vector<std::string> names;
      for (const auto& [name, value] : registry_.keys[path_]) names.push_back(name);
      return names;
    }

   private:
    FakeRegistry& registry_;
    std::string path_;
  };
};

}  // namespace brisander
