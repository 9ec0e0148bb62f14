// Removing what earlier runs of the editor left behind.
#include "editor/app/leftovers.h"

#include "editor/document/sentence_store.h"
#include "editor/print_mail/mail_file.h"
#include "platform/files.h"

namespace tav::app {

int RemoveLeftoversOfEarlierRuns() {
  return plat::RemoveDeadPrivateFolders(doc::kWorkFolderPrefix) + print::RemoveStaleMailFolders();
}

}  // namespace tav::app
