// Fits of nouns that program text uses in a way of its own: X 이름 as one name (파일 이름
// ファイル名) and X 여부 as a question of whether X happens (존재 여부 存在するかどうか).
#pragma once

class CDicManager;
class TSegment;

namespace k2j::reading {

// 이름 after a bare noun that names a thing (not a person or an animal, not a one-character
// word): its 名前 is the suffix 名 (폴더 이름 フォルダー名, 호스트 이름 ホスト名). Asked of a
// segment whose output is written, after the one before it.
void FitNameOfThing(TSegment* name);

// 여부 (whether) after a bare noun whose 하 verb the dictionary has: the verb's plain form
// before かどうか (설치 여부 インストールするかどうか); after 존재 (existence) the noun before it
// takes が (파일 존재 여부 ファイルが存在するかどうか). A noun without a verb keeps かどうか
// after itself (사실 여부 事実かどうか).
void FitWhether(TSegment* whether, CDicManager* dic);

// A -기 word that the lexicon holds as a command's label (열기 開く, 닫기 閉じる, 찾기 検索), read
// as a verb's -기, is that label where a key or a button is named: as the object of 누르다,
// 클릭하다 or 선택하다 (열기를 누르세요 開くを押してください, not 開けることを) and before 단추 or
// 버튼 (닫기 단추 閉じるボタン). Asked of a predicate's segment whose output is written.
void FitLabelOfACommand(TSegment* s, CDicManager* dic);

}  // namespace k2j::reading
