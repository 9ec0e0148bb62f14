// The program's string table.
#include "userdict/soraby_strings.h"

namespace soraby {

// Maps a string number to its UTF-8 text through one switch, so each text stays a literal that
// callers need not free and may keep. An unknown number gives an empty string and not a null
// pointer, which lets FormatString build a std::string from the result unchecked. Texts with "%s"
// are templates to be filled in before they are shown.
const char* LoadString(int id) {
  switch (id) {
    case kStrAboutMenu: return "Soraby のﾊﾞｰｼﾞｮﾝ情報(&A)...";
    case kStrTabJK: return "日韓ユーザー辞書";
    case kStrTabKJ: return "韓日ユーザー辞書";
    case kStrAlreadyRegistered: return "単語が既に登録されています。";
    case kStrConfirmDelete: return "選択されたレコードを削除しますか？";
    case kStrNotRegistered: return "単語は登録されていません。";
    case kStrSaveChanges: return "変更されたレコードが存在します。保存しますか？";
    // The limit is spelled out in the text, so it must change together with the limit itself.
    // Seven three-letter codes make the 21 bytes the Japanese-to-Korean record test stores.
    case kStrMaxSevenAttributes: return "指定することのできる意味属性は7個までです。";
    // This and the next text also serve as values: a loaded row holds them as its part of speech,
    // KA10 giving this one and KP10, or the unknown KA11, the idiom.
    case kStrNoun: return "名詞";
    case kStrIdiom: return "慣用句";
    case kStrCheckToDelete: return "削除するレコードをチェックしてください。";
    case kStrAttributeSheet: return "意味属性";
    case kStrJKDictInUse:
      return "日韓ユーザー辞書がもう開かれています。ユーザー辞書登録ウィンドウがあったら先に終了させてください。";
    case kStrKJDictInUse:
      return "韓日ユーザー辞書がもう開かれています。ユーザー辞書登録ウィンドウがあったら先に終了させてください。";
    case kStrOpenReadOnly: return "ユーザー辞書登録ダイアログは既に開いています。\n読み取り専用で開きます。";
    case kStrReadOnlySave: return "読み取り専用で開いたからファイルを修正することができないです。";
    case kStrTitle: return "Tavlinユーザー辞書登録";
    case kStrWordPosition: return "単語位置";
    case kStrWordCut: return "登録しようとする単語が長すぎるために、途中で単語が切られました。";
    case kStrCaption: return "Tavlin";
    case kStrEmptyTranslation: return "訳語が入力されていないレコードがあるため、保存することができません。";
    case kStrBadTranslation:
      return "ユーザー辞書に登録することができない文字が入っています。\n"
             "ユーザー辞書の訳文には英文字、数字、日本語および韓国語が入力可能です。";
    case kStrMaxTenAttributes: return "指定することのできる意味属性は10個までです。";
    case kStrKorean: return "韓国語";
    case kStrJapanese: return "日本語";
    case kStrWordLanguageOnly: return "ユーザー辞書の原文には%sだけ入力可能です。";
    case kStrDamagedDictionary:
      // Two placeholders, in this order: the dictionary file, then the name its damaged original
      // was kept under. It needs the FormatString with two arguments; with one, the second "%s"
      // would stay visible.
      return "ユーザー辞書ファイル %s に壊れたレコードがありました。正しいレコードだけを開きます。"
             "元のファイルは %s に残しました。このファイルは消すまで残ります。";
    case kStrDamagedNotKept:
      // Only one placeholder here, since there is no kept copy to name.
      return "ユーザー辞書ファイル %s に壊れたレコードがありました。正しいレコードだけを開きます。"
             "元のファイルを別の名前で残すことができませんでした。保存すると壊れたレコードは失われます。";
    case kStrOverwriteDamaged:
      return "ユーザー辞書ファイル %s は開いたときに壊れていました。正しいレコードだけで書き換えますか？";
    case kStrUnreadableDictionary:
      return "ユーザー辞書ファイル %s を読むことができません。この辞書は保存できません。";
    case kStrCannotSaveDictionary:
      return "ユーザー辞書ファイル %s に保存することができませんでした。ファイルは元のままです。";
    case kStrMoreWords: return "ほか %s 語";
    case kStrCannotReadAtStart:
      return "ユーザー辞書ファイル %s を読むことができません(読み取りの権限がありません)。"
             "ファイルの権限を確かめてから、もう一度起動してください。";
    case kStrCannotWriteAtStart:
      return "ユーザー辞書ファイル %s に書き込むことができません(書き込みの権限がないか、"
             "読み取り専用の場所にあります)。ファイルの権限を確かめてから、もう一度起動してください。";
    case kStrDictionaryChangedMeanwhile:
      // Fits a save that returns kSavedOverOthersChanges: the other program's records stay and
      // this list's changes are added to them.
      return "ユーザー辞書ファイル %s は開いた後でほかのプログラムに変更されていました。"
             "その変更は残したまま、ここでの変更を加えて保存しました。";
    default: return "";
  }
}

}  // namespace soraby
