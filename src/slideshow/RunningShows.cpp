#include "slideshow/RunningShows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "base/AppError.h"
#include "base/Registry.h"
#include "config/Settings.h"
#include "slideshow/ScratchFiles.h"

namespace brisander {
namespace {

std::string ValueName(const ProcessStamp& process) {
  return kShowRecordPrefix + std::to_string(process.id) + " " + std::to_string(process.started);
}

// "Show <id> <start time>", both decimal; any other name is no record.
std::optional<ProcessStamp> ProcessOfValue(const std::string& name) {
  if (name.rfind(kShowRecordPrefix, 0) != 0) return std::nullopt;
  const char* next = name.data() + std::string_view(kShowRecordPrefix).size();
  const char* end = name.data() + name.size();
  ProcessStamp process;
  auto id = std::from_chars(next, end, process.id);
  if (id.ec != std::errc() || id.ptr == end || *id.ptr != ' ') return std::nullopt;
  auto started = std::from_chars(id.ptr + 1, end, process.started);
  if (started.ec != std::errc() || started.ptr != end) return std::nullopt;
  return process;
}

// The list's strings, each ended by a NUL, and a NUL that ends the list.
RegValue MultiStringValue(const std::vector<std::string>& strings) {
  RegValue value{kRegMultiSz, {}};
  for (const auto& text : strings) {
    value.data.insert(value.data.end(), text.begin(), text.end());
    value.data.push_back(0);
  }
  value.data.push_back(0);
  return value;
}

std::vector<std::string> MultiStrings(const RegValue& value) {
  std::vector<std::string> strings;
  std::string text;
  for (uint8_t byte : value.data) {
    if (byte != 0) {
      text.push_back(static_cast<char>(byte));
    } else if (text.empty()) {
      break;
    } else {
      strings.push_back(std::move(text));
      text.clear();
    }
  }
  return strings;
}

std::optional<ShowRecord> RecordOf(const ProcessStamp& process, const RegValue& value) {
  if (value.type != kRegMultiSz) return std::nullopt;
  auto strings = MultiStrings(value);
  if (strings.empty() || strings.size() == 2 || strings.size() > 3) return std::nullopt;
  ShowRecord record{process, strings[0] == "1", {}, {}};
  if (strings.size() == 3) {
    record.picturePath = strings[1];
    record.pagePath = strings[2];
  }
  return record;
}

// Only a name the show itself could have made is deleted: "ins", hexadecimal
// digits, a dot, "jpg" or "htm". A record of the store can name no other file.
bool IsScratchPath(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.find('.');
  if (name.rfind("ins", 0) != 0 || dot == std::string::npos || dot == 3) return false;
  const std::string digits = name.substr(3, dot - 3);
  const std::string ext = name.substr(dot + 1);
  return std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isxdigit(c); }) &&
         (ext == "jpg" || ext == "htm");
}

void DeleteScratchFilesOf(const ShowRecord& record) {
  for (const auto* path : {&record.pagePath, &record.picturePath})
    if (IsScratchPath(*path)) DeleteScratchFile(*path);
}

[[noreturn]] void RaiseWriteFailed(const std::string& name) {
  throw AppError(FormatPattern(kWriteFailedMessage, name));
}

std::unique_ptr<RegistryBackend::Key> OpenSettingsKey(SystemServices& services) {
  auto key = services.Registry().Open(kSettingsKey, true);
  if (!key) RaiseWriteFailed(kSettingsKey);
  return key;
}

void Remove(RegistryBackend::Key& key, const ShowRecord& record) {
  const auto name = ValueName(record.process);
  if (!key.Delete(name) && key.Query(name)) RaiseWriteFailed(name);
}

}  // namespace

std::vector<ShowRecord> RunningShows::All() {
  auto key = services_.Registry().Open(kSettingsKey, false);
  std::vector<ShowRecord> records;
  if (!key) return records;
  for (const auto& name : key->ValueNames()) {
    auto process = ProcessOfValue(name);
    auto value = process ? key->Query(name) : std::nullopt;
    if (auto record = value ? RecordOf(*process, *value) : std::nullopt) records.push_back(*record);
  }
  return records;
}

void RunningShows::Write(const ShowRecord& record) {
  std::vector<std::string> strings{record.transitionsWereOff ? "1" : "0"};
  if (!record.picturePath.empty() && !record.pagePath.empty()) {
    strings.push_back(record.picturePath);
    strings.push_back(record.pagePath);
  }
  const auto name = ValueName(record.process);
  if (!OpenSettingsKey(services_)->Set(name, MultiStringValue(strings))) RaiseWriteFailed(name);
}

void RunningShows::Start(ShowRecord& own) {
  std::vector<ShowRecord> abandoned;
  for (auto& record : All())
    if (!(record.process == own.process) && !services_.ProcessRunning(record.process))
      abandoned.push_back(std::move(record));
  for (const auto& record : abandoned) own.transitionsWereOff |= record.transitionsWereOff;
  Write(own);
  auto key = OpenSettingsKey(services_);
  for (const auto& record : abandoned) {
    DeleteScratchFilesOf(record);
    Remove(*key, record);
  }
}

bool RunningShows::Leave(ShowRecord& own) {
  // The record goes before the others are looked for: of two shows that end
  // at the same moment, at least the later one then finds itself the last.
  auto key = OpenSettingsKey(services_);
  const auto name = ValueName(own.process);
  if (auto value = key->Query(name))
    if (auto stored = RecordOf(own.process, *value))
      own.transitionsWereOff |= stored->transitionsWereOff;
  Remove(*key, own);
  std::vector<ShowRecord> others;
  for (auto& record : All())
    if (services_.ProcessRunning(record.process)) others.push_back(std::move(record));
  if (others.empty()) return true;
  // A show that has just removed its own record gets it back with the duty;
  // the next show then finishes it as that of a killed one.
  if (own.transitionsWereOff) {
    for (auto& record : others) {
      record.transitionsWereOff = true;
      Write(record);
    }
  }
  return false;
}

}  // namespace brisander
