#pragma once
// The record of running shows, in the system's own key. Each show writes one
// value when it starts and removes it at its end, so that
// - a show that could not end (killed, crashed, power lost) is finished by
//   the next show to start or end: its scratch files are deleted, and its
//   duty to switch the page transitions off again passes to that show;
// - a show that ends while another one runs leaves the browser settings to
//   that one: the last show to end restores them.
//
// Every call reads, decides and writes in several steps, so each must run
// while the show holds the store (RegistryBackend::HoldExclusively): then
// it is one step for every other show.
//
// The value is named "Show <process id> <process start time>" and holds a
// REG_MULTI_SZ list: "1" when the show found "Page_Transitions" at 0 (else
// "0"), then the picture and the page path once they are made. The dialog
// and the stored effect read only "Effect" and never see these values.

#include <string>
#include <vector>

#include "protocol/SystemServices.h"

namespace brisander {

inline constexpr const char* kShowRecordPrefix = "Show ";

struct ShowRecord {
  ProcessStamp process;
  // It found "Page_Transitions" at 0 and must put it back at its end.
  bool transitionsWereOff = false;
  std::string picturePath;
  std::string pagePath;
};

class RunningShows {
 public:
  explicit RunningShows(SystemServices& services) : services_(services) {}

  // Writes or rewrites the show's record. A duty that another show handed
  // over to it is kept, and taken into `own`. A refused write raises the
  // store's write error.
  void Write(ShowRecord& own);

  // At the start of a show: finishes every show that no longer runs (its
  // duty into `own`) and writes `own`. The duty is never without a record.
  void Start(ShowRecord& own);

  // At the end of a show: takes a duty that another show handed over into
  // `own`, removes its record, finishes every show that no longer runs, and
  // tells whether no other show still runs. When one does and `own` has the
  // duty, it is handed on to them. A record that cannot be removed raises
  // the store's write error and stays.
  bool Leave(ShowRecord& own);

  // After the last show: the settings key and its parent, when the records
  // were all they held. A key that holds nothing is no setting of the user.
  void RemoveEmptyKeys();

  // Every record in the store.
  std::vector<ShowRecord> All();

 private:
  // Takes the duty of every show whose process no longer runs this program
  // into `own`, deletes their scratch files and removes their records.
  void FinishEndedShows(ShowRecord& own);

  SystemServices& services_;
};

}  // namespace brisander
