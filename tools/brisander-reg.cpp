// brisander-reg: reads and changes the Linux registry store of the current
// user from the shell, with the arguments and the output of the Windows
// console command `reg` for HKEY_CURRENT_USER:
//
//   brisander-reg query  KEY [/v NAME | /ve] [/s]
//   brisander-reg add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]
//   brisander-reg delete KEY [/v NAME | /ve | /va] [/f]
//   brisander-reg export KEY FILE [/y]
//   brisander-reg import FILE
//   brisander-reg [COMMAND] /?
//
// KEY is HKCU\... or HKEY_CURRENT_USER\...; messages go to standard output
// as `reg` writes them, and the exit code is 0 on success, 1 on failure.
// FILE is a registry file (.reg) as the Windows registry tools write it.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RegFile.h"
#include "base/FileContents.h"
#include "base/LinuxStore.h"

namespace brisander {
namespace {

constexpr const char* kSuccess = "reg: The operation completed successfully";
constexpr const char* kCancelled = "reg: The registry operation was cancelled";
constexpr const char* kKeyNotFound = "reg: Unable to find the specified registry key";
constexpr const char* kValueNotFound = "reg: Unable to find the specified registry value";
constexpr const char* kKeyInaccessible =
    "reg: Unable to access or create the specified registry key";
constexpr const char* kInvalidKey = "reg: Invalid registry key";
constexpr const char* kInvalidSystemKey = "reg: Invalid system key";
constexpr const char* kBadParameters = "reg: Invalid command line parameters";
// The system's texts for a file that cannot be written, which `reg export`
// passes on as they are.
constexpr const char* kPathNotFound = "Path not found.";
constexpr const char* kAccessDenied = "Access denied.";
constexpr const char* kRootName = "HKEY_CURRENT_USER";
constexpr const char* kHelpHint = " Type \"brisander-reg /?\" for help.";
constexpr const char* kDefaultValueLabel = "(Default)";

// A failure that ends the command with its message and exit code 1.
struct Failure {
  std::string message;
};

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct TypeName {
  const char* name;
  uint32_t type;
};
constexpr TypeName kTypeNames[] = {
    {"REG_NONE", kRegNone},        {"REG_SZ", kRegSz},       {"REG_EXPAND_SZ", kRegExpandSz},
    {"REG_BINARY", kRegBinary},    {"REG_DWORD", kRegDword}, {"REG_DWORD_LITTLE_ENDIAN", kRegDword},
    {"REG_MULTI_SZ", kRegMultiSz}, {"REG_QWORD", kRegQword},
};

std::string TypeLabel(uint32_t type) {
  for (const auto& entry : kTypeNames)
    if (entry.type == type) return entry.name;
  return "0x" + std::to_string(type);
}

// The command line after the command's name.
struct Arguments {
  std::string key;                       // as given
  std::optional<std::string> valueName;  // "" for /ve
  std::optional<std::string> type;
  std::optional<std::string> data;
  bool force = false;
  bool recurse = false;    // /s
  bool allValues = false;  // /va
};

Failure SyntaxError() { return {std::string("reg: Invalid syntax.") + kHelpHint}; }

// The option an argument names: `/x` and `-x` are the same, in any case;
// "" when it is no option.
std::string OptionName(const std::string& arg) {
  return arg.size() >= 2 && (arg[0] == '/' || arg[0] == '-') ? Upper(arg.substr(1)) : "";
}

// The options each command takes besides /v and /ve.
struct Options {
  bool add = false;        // /t and /d
  bool force = false;      // /f
  bool recurse = false;    // /s
  bool allValues = false;  // /va
};

// Reads the options in any order, each at most once.
Arguments ParseArguments(const std::vector<std::string>& args, Options options) {
  Arguments parsed;
  if (args.size() < 2) throw SyntaxError();
  parsed.key = args[1];
  auto setFlag = [](bool& flag) {
    if (flag) throw SyntaxError();
    flag = true;
  };
  for (size_t i = 2; i < args.size(); ++i) {
    std::string option = OptionName(args[i]);
    auto takeText = [&](std::optional<std::string>& slot) {
      if (slot || i + 1 >= args.size()) throw SyntaxError();
      slot = args[++i];
    };
    if (option == "V") {
      takeText(parsed.valueName);
    } else if (option == "VE") {
      if (parsed.valueName) throw SyntaxError();
      parsed.valueName = "";
    } else if (option == "T" && options.add) {
      takeText(parsed.type);
    } else if (option == "D" && options.add) {
      takeText(parsed.data);
    } else if (option == "F" && options.force) {
      setFlag(parsed.force);
    } else if (option == "S" && options.recurse) {
      setFlag(parsed.recurse);
    } else if (option == "VA" && options.allValues) {
      setFlag(parsed.allValues);
    } else {
      throw SyntaxError();
    }
  }
  if (parsed.allValues && parsed.valueName) throw SyntaxError();
  return parsed;
}

// A key as written on the command line, split into the store's path and
// the path that is shown.
struct KeyName {
  std::string path;     // relative to HKEY_CURRENT_USER
  std::string display;  // HKEY_CURRENT_USER\...
};

KeyName ParseKey(const std::string& text) {
  size_t slash = text.find('\\');
  std::string root = Upper(text.substr(0, slash));
  if (root != "HKCU" && root != kRootName) throw Failure{kInvalidSystemKey};
  std::string path = slash == std::string::npos ? "" : text.substr(slash + 1);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if ((!path.empty() && path.back() == '\\') || path.find("\\\\") != std::string::npos ||
      (!path.empty() && path.front() == '\\'))
    throw Failure{kInvalidKey};
  return {path, path.empty() ? kRootName : std::string(kRootName) + '\\' + path};
}

// Asks on the terminal; the end of input counts as "No".
bool Confirm(const std::string& question) {
  while (true) {
    std::cout << question << " (Yes|No)" << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    if (!answer.empty() && (answer[0] == 'y' || answer[0] == 'Y')) return true;
    if (!answer.empty() && (answer[0] == 'n' || answer[0] == 'N')) return false;
  }
}

std::string HexBytes(const std::vector<uint8_t>& data) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string text;
  for (uint8_t byte : data) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// The value's data as `reg query` shows it.
std::string FormatData(const RegValue& value) {
  const auto& data = value.data;
  switch (value.type) {
    case kRegSz:
    case kRegExpandSz:
      return std::string(data.begin(), std::find(data.begin(), data.end(), uint8_t{0}));
    case kRegMultiSz: {
      std::string text;
      std::string current;
      for (uint8_t byte : data) {
        if (byte != 0) {
          current += static_cast<char>(byte);
          continue;
        }
        if (current.empty()) break;
        text += (text.empty() ? "" : "\\0") + current;
        current.clear();
      }
      return text;
    }
    case kRegDword:
      if (data.size() == 4) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", DwordBits(data));
        return text;
      }
      return HexBytes(data);
    case kRegQword:
      if (data.size() == 8) {
        uint64_t bits = 0;
        for (size_t i = 8; i-- > 0;) bits = bits << 8 | data[i];
        char text[24];
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(bits));
        return text;
      }
      return HexBytes(data);
    default:
      return HexBytes(data);
  }
}

// A number as `reg add` reads it: the C library's unsigned syntax (white
// space and a sign before it), hexadecimal when the second character is an
// x, and nothing after it. A minus negates within the type's bits; a
// REG_DWORD may not begin with one.
std::optional<uint64_t> ParseNumber(const std::string& text, uint32_t type) {
  int base = text.size() > 1 && (text[1] == 'x' || text[1] == 'X') ? 16 : 10;
  errno = 0;
  char* end = nullptr;
  unsigned long long number = std::strtoull(text.c_str(), &end, base);
  if (*end != '\0' || errno == ERANGE) return std::nullopt;
  if (type == kRegQword) return number;
  if (!text.empty() && text[0] == '-') return std::nullopt;
  // strtoull negated the 64 bits; the 32-bit reading negates the magnitude.
  size_t sign = text.find_first_not_of(" \t\n\v\f\r");
  bool negative = sign != std::string::npos && text[sign] == '-';
  uint64_t magnitude = negative ? 0 - number : number;
  if (magnitude > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
}

// Pairs of hex digits; an odd count gets a leading zero.
std::optional<std::vector<uint8_t>> ParseHex(std::string text) {
  if (text.size() % 2) text.insert(text.begin(), '0');
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Strings separated by the two characters "\0"; a separator at the end is
// allowed, an empty string between two is not.
std::optional<std::vector<uint8_t>> ParseMultiString(const std::string& text) {
  std::vector<uint8_t> bytes;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\\0", start);
    std::string part =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty()) return std::nullopt;
    bytes.insert(bytes.end(), part.begin(), part.end());
    bytes.push_back(0);
    start = end == std::string::npos ? text.size() : end + 2;
  }
  bytes.push_back(0);
  return bytes;
}

RegValue MakeValue(const Arguments& args) {
  std::string typeName = args.type ? Upper(*args.type) : "REG_SZ";
  const TypeName* type = nullptr;
  for (const auto& entry : kTypeNames)
    if (typeName == entry.name) type = &entry;
  if (!type) throw Failure{"reg: Unsupported registry data type [" + *args.type + "]"};
  std::string data = args.data.value_or("");
  auto invalid = [](const char* what) {
    return Failure{std::string("reg: The option [/d] must be followed by a valid ") + what};
  };
  switch (type->type) {
    case kRegDword: {
      if (!args.data) throw Failure{kBadParameters};
      auto number = ParseNumber(data, kRegDword);
      if (!number) throw invalid("numeric value");
      return DwordValue(static_cast<uint32_t>(*number));
    }
    case kRegQword: {
      auto number = ParseNumber(data, kRegQword);
      if (!number) throw invalid("numeric value");
      std::vector<uint8_t> bytes;
      for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(*number >> (8 * i)));
      return {kRegQword, bytes};
    }
    case kRegBinary: {
      auto bytes = ParseHex(data);
      if (!bytes) throw invalid("hexadecimal value");
      return {kRegBinary, *bytes};
    }
    case kRegMultiSz: {
      auto bytes = ParseMultiString(data);
      if (!bytes) throw invalid("string");
      return {kRegMultiSz, *bytes};
    }
    default:
      return StringValue(data, type->type);
  }
}

std::unique_ptr<RegistryStore> OpenStore() {
  auto store = RegistryStore::Open(RegistryStorePath());
  if (!store) throw Failure{kKeyInaccessible};
  return store;
}

std::string ExistingKey(RegistryStore& store, const KeyName& key) {
  auto path = store.FindKey(key.path);
  if (!path) throw Failure{kKeyNotFound};
  return *path;
}

// The store held for one change of several steps, which is undone unless
// it is committed.
class Transaction {
 public:
  explicit Transaction(RegistryStore& store) : store_(store) {
    if (!store_.BeginExclusive()) throw Failure{kKeyInaccessible};
  }
  ~Transaction() {
    if (!committed_) store_.Rollback();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    if (!store_.Commit()) throw Failure{kKeyInaccessible};
    committed_ = true;
  }

 private:
  RegistryStore& store_;
  bool committed_ = false;
};

std::string Subkey(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + '\\' + name;
}

void PrintValue(const std::string& label, const RegValue& value) {
  std::cout << "    " << label << "    " << TypeLabel(value.type) << "    " << FormatData(value)
            << '\n';
}

// The key and all below it, each key with its values; the key itself is
// left out while it has no values, as in the query of one key.
void PrintTree(RegistryStore& store, const std::string& path, const std::string& display,
               bool isSubkey) {
  auto values = store.ListValues(path);
  if (!values.empty() || isSubkey) {
    std::cout << display << '\n';
    for (const auto& [name, value] : values)
      PrintValue(name.empty() ? kDefaultValueLabel : name, value);
    std::cout << '\n';
  }
  for (const auto& subkey : store.ListSubkeys(path))
    PrintTree(store, Subkey(path, subkey), display + '\\' + subkey, true);
}

// The keys at and below the key that have the value, and their count.
int PrintMatches(RegistryStore& store, const std::string& path, const std::string& display,
                 const std::string& name) {
  int matches = 0;
  if (auto value = store.QueryValue(path, name)) {
    std::cout << display << '\n';
    PrintValue(name.empty() ? kDefaultValueLabel : name, *value);
    std::cout << '\n';
    ++matches;
  }
  for (const auto& subkey : store.ListSubkeys(path))
    matches += PrintMatches(store, Subkey(path, subkey), display + '\\' + subkey, name);
  return matches;
}

void Query(const Arguments& args) {
  KeyName key = ParseKey(args.key);
  auto store = OpenStore();
  std::string path = ExistingKey(*store, key);
  std::cout << '\n';
  if (args.recurse && args.valueName) {
    int matches = PrintMatches(*store, path, key.display, *args.valueName);
    std::cout << "Search complete. Number of matches found: " << matches << '\n';
    return;
  }
  if (args.recurse) {
    PrintTree(*store, path, key.display, false);
    return;
  }
  if (args.valueName) {
    auto value = store->QueryValue(path, *args.valueName);
    if (!value) throw Failure{kValueNotFound};
    std::cout << key.display << '\n';
    PrintValue(args.valueName->empty() ? kDefaultValueLabel : *args.valueName, *value);
    std::cout << '\n';
    return;
  }
  auto values = store->ListValues(path);
  if (!values.empty()) {
    std::cout << key.display << '\n';
    for (const auto& [name, value] : values)
      PrintValue(name.empty() ? kDefaultValueLabel : name, value);
    std::cout << '\n';
  }
  for (const auto& subkey : store->ListSubkeys(path))
    std::cout << key.display << '\\' << subkey << '\n';
}

void Add(const Arguments& args) {
  KeyName key = ParseKey(args.key);
  RegValue value = MakeValue(args);
  auto store = OpenStore();
  auto path = store->CreateKey(key.path);
  if (!path) throw Failure{kKeyInaccessible};
  // Without /v the key's default value is set.
  std::string name = args.valueName.value_or("");
  if (!args.force && store->QueryValue(*path, name) &&
      !Confirm("The registry value '" + name + "' already exists. Do you want to overwrite it?")) {
    std::cout << kCancelled << '\n';
    return;
  }
  if (!store->SetValue(*path, name, value)) throw Failure{kKeyInaccessible};
  std::cout << kSuccess << '\n';
}

void Delete(const Arguments& args) {
  KeyName key = ParseKey(args.key);
  auto store = OpenStore();
  std::string path = ExistingKey(*store, key);
  if (args.allValues) {
    if (!args.force &&
        !Confirm("Are you sure you want to delete all registry values in '" + key.display + "'?")) {
      std::cout << kCancelled << '\n';
      return;
    }
    Transaction transaction(*store);
    for (const auto& value : store->ListValues(path))
      if (!store->DeleteValue(path, value.name)) throw Failure{kKeyInaccessible};
    transaction.Commit();
  } else if (args.valueName) {
    std::string label = args.valueName->empty() ? kDefaultValueLabel : *args.valueName;
    if (!args.force &&
        !Confirm("Are you sure you want to delete the registry value '" + label + "'?")) {
      std::cout << kCancelled << '\n';
      return;
    }
    if (!store->DeleteValue(path, *args.valueName)) throw Failure{kValueNotFound};
  } else {
    if (path.empty()) throw Failure{kInvalidKey};
    if (!args.force &&
        !Confirm("Are you sure you want to delete the registry key '" + args.key + "'?")) {
      std::cout << kCancelled << '\n';
      return;
    }
    if (!store->DeleteKey(path)) throw Failure{kKeyNotFound};
  }
  std::cout << kSuccess << '\n';
}

// The key and all below it as a registry file has them.
void CollectKeys(RegistryStore& store, const std::string& path, const std::string& display,
                 std::vector<RegFileKey>& keys) {
  RegFileKey key{display};
  for (auto& [name, value] : store.ListValues(path)) key.values.push_back({name, value});
  keys.push_back(std::move(key));
  for (const auto& subkey : store.ListSubkeys(path))
    CollectKeys(store, Subkey(path, subkey), display + '\\' + subkey, keys);
}

// The system's text for a file that could not be written.
std::string WriteFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    default:
      return std::string(std::strerror(error)) + '.';
  }
}

// Replaces the file with the bytes in one step: they go to a new file
// beside it, which then takes its name, so that a failure leaves the file
// as it was and nothing beside it.
void ReplaceFile(const std::string& file, const std::string& bytes) {
  std::filesystem::path target(file);
  std::string scratch = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"));
  int fd = mkstemp(scratch.data());
  if (fd < 0) throw Failure{WriteFailure(errno)};
  mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(fd, 0666 & ~mask) == 0;
  for (size_t done = 0; written && done < bytes.size();) {
    ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    written = count > 0;
    if (written) done += static_cast<size_t>(count);
  }
  int error = written ? 0 : errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && std::rename(scratch.c_str(), file.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(scratch.c_str());
    throw Failure{WriteFailure(error)};
  }
}

void Export(const std::vector<std::string>& args) {
  if (args.size() < 3) throw SyntaxError();
  for (size_t i = 3; i < args.size(); ++i)
    if (OptionName(args[i]) != "Y") throw SyntaxError();
  bool overwrite = args.size() > 3;
  KeyName key = ParseKey(args[1]);
  const std::string& file = args[2];
  auto store = OpenStore();
  std::string path = ExistingKey(*store, key);
  std::vector<RegFileKey> keys;
  CollectKeys(*store, path, key.display, keys);
  std::string bytes;
  try {
    bytes = WriteRegFile(keys);
  } catch (const RegFileError& error) {
    throw Failure{"reg: The key could not be exported: " + error.reason + '.'};
  }
  std::error_code ignored;
  if (!overwrite && std::filesystem::exists(file, ignored) &&
      !Confirm("The file '" + file + "' already exists. Do you want to overwrite it?")) {
    std::cout << kCancelled << '\n';
    return;
  }
  ReplaceFile(file, bytes);
}

void Import(const std::vector<std::string>& args) {
  if (args.size() != 2) throw SyntaxError();
  const std::string& file = args[1];
  auto bytes = ReadWholeFile(file);
  if (!bytes) {
    if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR)
      throw Failure{"reg: The file '" + file + "' was not found."};
    throw Failure{"reg: The file '" + file + "' could not be read: " + std::strerror(errno) + '.'};
  }
  auto refused = [&](const std::string& reason) {
    return Failure{"reg: The file '" + file + "' was not imported: " + reason + '.'};
  };
  std::vector<RegFileKey> keys;
  try {
    keys = ReadRegFile(*bytes);
  } catch (const RegFileError& error) {
    throw refused(error.line ? "line " + std::to_string(error.line) + ": " + error.reason
                             : error.reason);
  }
  std::vector<KeyName> names;
  for (const auto& fileKey : keys) {
    try {
      names.push_back(ParseKey(fileKey.path));
    } catch (const Failure&) {
      throw refused("[" + fileKey.path + "] is no key of " + kRootName);
    }
    if (fileKey.deleted && names.back().path.empty())
      throw refused(std::string("[-") + fileKey.path + "] would delete " + kRootName);
  }
  auto store = OpenStore();
  Transaction transaction(*store);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].deleted) {
      if (store->FindKey(names[i].path) && !store->DeleteKey(names[i].path))
        throw Failure{kKeyInaccessible};
      continue;
    }
    auto path = store->CreateKey(names[i].path);
    if (!path) throw Failure{kKeyInaccessible};
    for (const auto& [name, value] : keys[i].values) {
      bool done = value ? store->SetValue(*path, name, *value)
                        : store->DeleteValue(*path, name) || !store->QueryValue(*path, name);
      if (!done) throw Failure{kKeyInaccessible};
    }
  }
  transaction.Commit();
}

constexpr const char* kUsage =
    "Usage: brisander-reg COMMAND KEY [OPTIONS]\n"
    "Reads and changes Brisander's registry store of the current user, as the\n"
    "Windows command reg does the registry under HKEY_CURRENT_USER.\n"
    "\n"
    "  brisander-reg query  KEY [/v NAME | /ve] [/s]\n"
    "  brisander-reg add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]\n"
    "  brisander-reg delete KEY [/v NAME | /ve | /va] [/f]\n"
    "  brisander-reg export KEY FILE [/y]\n"
    "  brisander-reg import FILE\n"
    "\n"
    "  KEY      HKCU\\SUBKEY or HKEY_CURRENT_USER\\SUBKEY\n"
    "  /v NAME  the value NAME; /ve the key's default value; neither: the key\n"
    "  /s       the key and all its subkeys; with /v or /ve, a search\n"
    "  /va      all values of the key\n"
    "  /t TYPE  REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD,\n"
    "           REG_QWORD, REG_BINARY or REG_NONE\n"
    "  /d DATA  the data of the value\n"
    "  /f       no question before overwriting or deleting\n"
    "  FILE     a registry file (.reg); export writes the key with its\n"
    "           subkeys, import sets what the file holds\n"
    "  /y       no question before overwriting FILE\n"
    "\n"
    "Options may begin with / or -, in any case. The exit code is 0 on success\n"
    "and 1 on failure. See brisander-reg(1).\n";

bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "/?" || arg == "-?"; });
}

int Run(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    std::cout << kUsage;
    return 0;
  }
  try {
    if (args.empty()) throw SyntaxError();
    std::string command = Upper(args[0]);
    if (command == "QUERY")
      Query(ParseArguments(args, {.recurse = true}));
    else if (command == "ADD")
      Add(ParseArguments(args, {.add = true, .force = true}));
    else if (command == "DELETE")
      Delete(ParseArguments(args, {.force = true, .allValues = true}));
    else if (command == "EXPORT")
      Export(args);
    else if (command == "IMPORT")
      Import(args);
    else
      throw Failure{"reg: Invalid option [" + args[0] + "]." + kHelpHint};
    return 0;
  } catch (const Failure& failure) {
    std::cout << failure.message << '\n';
    return 1;
  }
}

}  // namespace
}  // namespace brisander

int main(int argc, char** argv) {
  return brisander::Run(std::vector<std::string>(argv + 1, argv + argc));
}
