// The program's string table: every text the user sees, by its number, in UTF-8.
#pragma once

namespace soraby {

enum StringId : int {
  kStrAboutMenu = 101,
  kStrTabJK = 102,
  kStrTabKJ = 103,
  kStrAlreadyRegistered = 104,
  kStrConfirmDelete = 105,
  kStrNotRegistered = 107,
  kStrSaveChanges = 108,
  kStrMaxSevenAttributes = 109,
  kStrNoun = 110,
  kStrIdiom = 111,
  kStrCheckToDelete = 112,
  kStrAttributeSheet = 113,
  kStrJKDictInUse = 114,
  kStrKJDictInUse = 115,
  kStrOpenReadOnly = 116,
  kStrReadOnlySave = 117,
  kStrTitle = 118,
  kStrWordPosition = 119,
  kStrWordCut = 120,
  kStrCaption = 121,
  kStrEmptyTranslation = 122,
  kStrBadTranslation = 123,
  kStrMaxTenAttributes = 124,
  kStrKorean = 125,
  kStrJapanese = 126,
  kStrWordLanguageOnly = 127,
  // Texts of this system for failures the program reports besides: "%s" is the file.
  kStrDamagedDictionary = 130,
  kStrUnreadableDictionary = 131,
  kStrCannotSaveDictionary = 132,
  kStrMoreWords = 133,
  kStrCannotReadAtStart = 134,
  kStrCannotWriteAtStart = 135,
  kStrDamagedNotKept = 136,
  kStrOverwriteDamaged = 137,
  kStrDictionaryChangedMeanwhile = 138,
};

// The about box's caption and version line.
inline constexpr char kAboutCaption[] = "Sorabyのﾊﾞｰｼﾞｮﾝ情報";
inline constexpr char kAboutVersion[] = "Soraby Version 1.0";

// The text of a string number; empty for a number the table lacks.
const char* LoadString(int id);

}  // namespace soraby
