// The open document's displayed texts, by sentence and kind, for the page layout.
#include "editor/print_mail/document_print_source.h"

namespace tav::print {

std::string DocumentPrintSource::SentenceText(int sentence, int kind) {
  return store_.DisplayedText(sentence, kind, doc::kBySentence);
}

}  // namespace tav::print
