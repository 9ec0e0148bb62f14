// The editor's string table: message texts by number, kept in UTF-8 in the source.
#pragma once

#include <string_view>

namespace tav::doc {

// The numbers of the texts the document layer shows, named for what they say.
enum MessageId : unsigned {
  kMsgTextTooLongForUtf8 = 32885,
  kMsgBilingualKindUnknown = 33040,
  kMsgBilingualInOtherMode = 33041,  // the mode's name twice
  kMsgReadTrouble = 40000,
  kMsgCannotCreateFile = 40001,
  kMsgSentencesRead = 40008,         // the count
  kMsgSavedAsText = 40009,
  kMsgSavedAsBilingual = 40011,
  kMsgNothingRead = 40013,
  kMsgNotText = 40015,
  kMsgReadFailedWithCode = 40019,    // the reader's result
  kMsgLineTooLong = 40024,           // the line number
  kMsgIncompleteRecord = 40025,
  kMsgPartialFileOverwrite = 40026,  // the file's name
  kMsgWriteNotAllowed = 40027,       // the file's name
  kMsgSaveTargetIsFolder = 40030,    // the file's name
  kMsgNotSaved = 40031,
  kMsgPhraseDeleted = 40052,
  kMsgUndone = 40060,
  kMsgUndoFailed = 40064,
  kMsgAnalysingText = 40081,
  kMsgInsertingSentence = 40082,     // the sentence, the sentences left
  kMsgSlowInsertQuestion = 40087,    // the sentences there, the sentences to insert
  kMsgWritingSentence = 40091,       // the sentence, the sentences left
  kMsgTextNotRead = 40092,
  kMsgTextNotInserted = 40093,
  kMsgFileCharactersReplaced = 40094,  // the file's name, the count
  kMsgWriteAborted = 40097,          // the file's name
  kMsgCharactersReplaced = 40098,    // the count
  kMsgPhraseCrossesLevels = 40100,
  kMsgPhraseExists = 40101,
  kMsgPhraseInUntranslated = 40102,
  kMsgTooManyPhrases = 40105,
  kMsgFileNotOpened = 40220,
  kMsgFileKindUnsupported = 40221,
  kMsgTextWriteAborted = 40230,      // the file's name
  kMsgCorrespondenceKoreanJapanese = 41140,
  kStrMissingMessage = 41199,        // shown when a message number has no text
  kMsgTooManySentencesRead = 49998,  // the limit, the sentences of the text, those read
  kMsgTooManySentences = 49999,
  kStrAppTitle = 57344,              // captions boxes shown without an owner
  kStrModeKoreanJapanese = 61450,
  kStrModeJapaneseKoreanJapanese = 61451,
  kMsgLooksKorean = 61453,
  kMsgLooksJapanese = 61454,
  kMsgLanguageUndetermined = 61455,
};

// The UTF-8 text of a message number; empty when the table has none.
std::string_view MessageTextUtf8(unsigned number);

}  // namespace tav::doc
