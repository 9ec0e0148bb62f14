// The open document as the page layout reads it: the displayed bytes of a text kind of one
// sentence, by sentence number.
#pragma once

#include "editor/document/sentence_store.h"
#include "editor/print_mail/page_layout.h"

namespace tav::print {

class DocumentPrintSource : public PrintTextSource {
 public:
  explicit DocumentPrintSource(doc::CSentenceStore& store) : store_(store) {}
  std::string SentenceText(int sentence, int kind) override;

 private:
  doc::CSentenceStore& store_;
};

}  // namespace tav::print
