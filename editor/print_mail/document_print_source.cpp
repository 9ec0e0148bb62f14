#include "editor/print_mail/document_print_source.h"

namespace tav::print {

std::string DocumentPrintSource::SentenceText(int sentence, int kind) {
  constexpr int kBySentenceNumber = 1;
  return store_.DisplayedText(sentence, kind, kBySentenceNumber);
}

}  // namespace tav::print
