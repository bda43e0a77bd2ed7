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

// Only a name the show itself could have made ("ins", hexadecimal digits,
// a dot, "jpg" or "htm") in the scratch folder is deleted: a record of the
// store may have been written by anybody.
bool IsScratchPath(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = name.find('.');
  if (name.rfind("ins", 0) != 0 || dot == std::string::npos || dot == 3) return false;
  const std::string digits = name.substr(3, dot - 3);
  const std::string ext = name.substr(dot + 1);
  return std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isxdigit(c); }) &&
         (ext == "jpg" || ext == "htm") && IsInScratchFolder(path);
}

void DeleteScratchFilesOf(const ShowRecord& record) {
  for (const auto* path : {&record.pagePath, &record.picturePath})
    if (IsScratchPath(*path)) DeleteScratchFile(*path);
}

std::unique_ptr<RegistryBackend::Key> OpenSettingsKey(RegistryBackend& registry) {
  auto key = registry.Open(kSettingsKey, true);
  if (!key) throw WriteFailedError(registry, kSettingsKey);
  return key;
}

// Takes the duty that another show may have handed over in the stored
// record into `own`.
void TakeHandedOverDuty(RegistryBackend::Key& key, ShowRecord& own) {
  if (auto value = key.Query(ValueName(own.process)))
    if (auto stored = RecordOf(own.process, *value))
      own.transitionsWereOff |= stored->transitionsWereOff;
}

void Remove(RegistryBackend& registry, RegistryBackend::Key& key, const ShowRecord& record) {
  const auto name = ValueName(record.process);
  if (!key.Delete(name) && key.Query(name)) throw WriteFailedError(registry, name);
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

void RunningShows::Write(ShowRecord& own) {
  auto& registry = services_.Registry();
  auto key = OpenSettingsKey(registry);
  TakeHandedOverDuty(*key, own);
  const auto name = ValueName(own.process);
  std::vector<std::string> strings{own.transitionsWereOff ? "1" : "0"};
  if (!own.picturePath.empty() && !own.pagePath.empty()) {
    strings.push_back(own.picturePath);
    strings.push_back(own.pagePath);
  }
  if (!key->Set(name, MultiStringValue(strings))) throw WriteFailedError(registry, name);
}

void RunningShows::FinishEndedShows(ShowRecord& own) {
  std::vector<ShowRecord> ended;
  for (auto& record : All())
    if (!(record.process == own.process) && !services_.RunsThisProgram(record.process))
      ended.push_back(std::move(record));
  if (ended.empty()) return;
  for (const auto& record : ended) own.transitionsWereOff |= record.transitionsWereOff;
  // The duty is written before their records go, so that it is never
  // without a record.
  Write(own);
  auto& registry = services_.Registry();
  auto key = OpenSettingsKey(registry);
  for (const auto& record : ended) {
    DeleteScratchFilesOf(record);
    Remove(registry, *key, record);
  }
}

void RunningShows::Start(ShowRecord& own) {
  Write(own);
  FinishEndedShows(own);
}

bool RunningShows::Leave(ShowRecord& own) {
  FinishEndedShows(own);
  auto& registry = services_.Registry();
  auto key = OpenSettingsKey(registry);
  TakeHandedOverDuty(*key, own);
  std::vector<ShowRecord> others;
  for (auto& record : All())
    if (!(record.process == own.process)) others.push_back(std::move(record));
  // The duty goes to the others before the own record goes, so that it is
  // never without a record.
  if (own.transitionsWereOff) {
    for (auto& record : others) {
      record.transitionsWereOff = true;
      Write(record);
    }
  }
  Remove(registry, *key, own);
  return others.empty();
}

void RunningShows::RemoveEmptyKeys() {
  auto& registry = services_.Registry();
  std::string path = kSettingsKey;
  // Up to the vendor's key; "Software" itself belongs to everybody.
  for (int level = 0; level < 2 && registry.DeleteEmptyKey(path); ++level)
    path.resize(path.rfind('\\'));
}

}  // namespace brisander
