// Korean sentence lists through libostrel.so on the built data folder, each line compared
// with the Japanese a reader accepts: everyday sentences (sentences.tsv), program text
// (program_sentences.tsv: labels, messages, confirmations, counters, loanwords) and the
// endings and modal patterns of everyday Korean, each in the polite and the plain style
// (endings.tsv), and everyday words read in the sense their neighbours call for, each beside
// a sentence where the usual sense stays (word_senses.tsv).
//
// The lists are read, compared and run with the pending mechanism of data/tests/sentence_lists.h:
// sentence marks are compared normalised; everything else, the Japanese comma, ellipsis and
// blanks included, must match byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "data/tests/sentence_lists.h"
#include "engines/k2j/include/k2j_api.h"
#include "engines/k2j/generation/korean_readings.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

// libostrel.so initialised on a copy of the built data folder.
class EngineOnDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.Load(TAV_BIN_DIR, "libostrel.so")) << lib.error();
    bool ok = lib.Bind("K2J_InitializeEx", initialize);
    ok = lib.Bind("K2J_Terminate", terminate) && ok;
    ok = lib.Bind("K2J_TranslateMMNT", translate) && ok;
    ok = lib.Bind("K2J_FreeMem", freeMem) && ok;
    ASSERT_TRUE(ok) << "libostrel.so lacks an entry point";
    // A copy of the data folder: the engine may write its user files there.
    folder = fs::temp_directory_path() / ("k2j_sentences_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : fs::directory_iterator(TAV_DATA_DIR))
      fs::copy_file(f.path(), folder / f.path().filename());
    ASSERT_NE(initialize((folder.string() + "/").c_str()), 0);
    initialized = true;
  }
  void TearDown() override {
    if (initialized) terminate();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string Translate(const std::string& korean) {
    char* out = translate(0, plat::Utf8ToKs(korean).c_str(), 0, 0);
    if (out == nullptr) return "<null>";
    std::string s = out;
    freeMem(out);
    return plat::SjisToUtf8(s);
  }

  plat::SharedLibrary lib;
  K2J_InitializeEx_t initialize = nullptr;
  K2J_Terminate_t terminate = nullptr;
  K2J_TranslateMMNT_t translate = nullptr;
  K2J_FreeMem_t freeMem = nullptr;
  fs::path folder;
  bool initialized = false;
};

// Each list is one parameter: the path of its file.
class SentenceLists : public EngineOnDataFolder, public ::testing::WithParamInterface<const char*> {};

// A word form remembered from one line is read again in another only where what its reading
// looked at before it stands there too: 입니다 right after a Latin word asks whether that is a
// symbol read as a noun, and is read anew after a Korean word. Each line is translated by a
// fresh engine, then by one that translated the other line first.
TEST_F(EngineOnDataFolder, RememberedReadingsKeepToWhatStoodBeforeTheWord) {
  // Pairs of lines where one word form reads differently by what stands before it: a symbol, a
  // noun; the start of a sentence (a conjunction), an object (a verb).
  const std::pair<std::string, std::string> pairs[] = {
      {"USB입니다.", "그것 입니다."},
      {"그리고 우리는 갔어요.", "그림을 그리고 있어요."},
      {"갔어요. 그리고 왔어요.", "그림을 그리고 있어요."},
  };
  const std::string data = folder.string() + "/";
  for (const auto& [a, b] : pairs) {
    const std::string lines[] = {a, b};
    std::string fresh[2];
    for (int i = 0; i < 2; ++i) {
      terminate();
      ASSERT_NE(initialize(data.c_str()), 0);
      fresh[i] = Translate(lines[i]);
    }
    for (int first = 0; first < 2; ++first) {
      SCOPED_TRACE(lines[first]);
      terminate();
      ASSERT_NE(initialize(data.c_str()), 0);
      Translate(lines[first]);
      EXPECT_EQ(Translate(lines[1 - first]), fresh[1 - first]);
    }
  }
}

// Program text and everyday text a user noticed garbled, compared byte for byte: marks,
// blanks and line ends included. Each case is a fault of its own.
TEST_F(EngineOnDataFolder, RealTextTranslatesExactly) {
  struct Case {
    const char* korean;
    const char* japanese;
  } const cases[] = {
      // Counters after digits, placeholders and number words
      {"파일 3개", "ファイル3個"},
      {"파일 3개.", "ファイル3個。"},
      {"%s 개의 파일이 삭제되었습니다.", "%s個のファイルが削除されました。"},
      {"{0}개의 파일", "{0}個のファイル"},
      {"%1$s개", "%1$s個"},
      {"여러 개의 창을 열었습니다.", "複数のウィンドウを開きました。"},
      {"몇 개의 파일", "何個のファイル"},
      {"%d줄을 삭제했습니다.", "%d行を削除しました。"},
      // Particle pairs of message catalogues: one particle, the one the noun takes
      {"파일을(를) 열 수 없습니다.", "ファイルを開けません。"},
      {"사용자이(가) 없습니다.", "ユーザーがいません。"},
      {"이름은(는) 필수입니다.", "名前は必須です。"},
      {"%s을(를) 열 수 없습니다.", "%sを開けません。"},
      // A particle after a Latin word or a placeholder, written apart too
      {"$HOME 이 설정되지 않았습니다.", "$HOMEが設定されませんでした。"},
      // White space of the input comes back as it went in
      {"끝에 공백이 있다 ", "終わりに空白がある "},
      {"문장. ", "文章。 "},
      {"끝\t", "終わり\t"},
      {"  앞 공백", "  前空白"},
      {"파일\n폴더\r\n", "ファイル\nフォルダー\r\n"},
      // Nominal endings -ㅁ/-음/-됨 ending a report, the past included
      {"작업이 완료됨", "作業が完了しました"},
      {"연결이 끊어졌음", "接続が切れました"},
      {"설치가 완료되었음", "インストールが完了しました"},
      {"파일을 저장함", "ファイルを保存しました"},
      {"완료됨", "完了"},
      // Language names X어, for a name the lexicon lacks too
      {"몽골어", "モンゴル語"},
      {"포르투갈어", "ポルトガル語"},
      // 길이 before 막히다 is the road, not the length
      {"길이 막혀서 늦었어요.", "道が混んでいて遅くなりました。"},
      {"길이 막혔어요.", "道が混んでいました。"},
      {"문자열의 길이가 너무 깁니다.", "文字列の長さが長すぎます。"},
      // A function is switched on and off, a screen locked; a light is turned on and off
      {"알림을 끄세요.", "通知をオフにしてください。"},
      {"자동 저장 기능을 켜세요.", "自動保存機能をオンにしてください。"},
      {"화면을 잠갔습니다.", "画面をロックしました。"},
      {"불을 켜세요.", "電気をつけてください。"},
      {"불을 끄세요.", "電気を消してください。"},
      // 속 after a noun, before 에 or 에서, is the inside of it
      {"가방 속에 지갑이 있어요.", "かばんの中に財布があります。"},
      {"물 속에서 수영해요.", "水の中で泳ぎます。"},
      // Loanwords the lexicon lacks are found by their sound among the Japanese katakana
      // nouns, never read syllable by syllable
      {"위젯", "ウィジェット"},
      {"트랜잭션", "トランザクション"},
      {"커밋", "コミット"},
      {"쿼리", "クエリ"},
      {"트랜잭션을 커밋할 수 없습니다.", "トランザクションをコミットできません。"},
      // Full-width question and exclamation marks after Japanese
      {"설정을 저장할까요?", "設定を保存しましょうか？"},
      // Senses decided by the neighbours: 다시 시작하다 of a program restarts it, of anything
      // else resumes it; what cannot be found is the subject of 見つからない
      {"공부를 다시 시작했어요.", "勉強を再開しました。"},
      {"서버를 다시 시작할까요?", "サーバーを再起動しましょうか？"},
      {"파일을 찾을 수 없었습니다.", "ファイルが見つかりませんでした。"},
      {"%s을(를) 찾을 수 없습니다.", "%sが見つかりません。"},
      // 너무: the excess form of an adjective, "very" before one of liking
      {"너무 조용해요.", "静かすぎます。"},
      {"파일이 너무 커서 저장할 수 없습니다.", "ファイルが大きすぎて保存できません。"},
      {"너무 좋아요.", "とてもいいです。"},
      {"너무 많이 먹었어요.", "あまりにもたくさん食べました。"},
      // 로 of a result or a destination is に, of a means で
      {"%s(으)로 이동합니다.", "%sに移動します。"},
      {"기본값으로 변경합니다.", "既定値に変更します。"},
      {"화살표 키로 이동합니다.", "矢印キーで移動します。"},
      {"버스로 가요.", "バスで行きます。"},
      // 걸어 is 걷다 (walk) without an object before it, 걸다 (hang, call) with one
      {"걸어서 갑니다.", "歩いて行きます。"},
      {"학교까지 걸어요.", "学校まで歩きます。"},
      {"전화를 걸었어요.", "電話をかけました。"},
      {"공원을 걸었어요.", "公園を歩きました。"},
      // 잘못되었다 ending a sentence is a state; 잘못된 before a noun stays past
      {"잘못되었습니다.", "間違っています。"},
      {"잘못된 입력입니다.", "間違った入力です。"},
      // -지 않은 after a verb: not done (yet); after an adjective: a state
      {"저장하지 않은 문서가 있습니다.", "保存していない文書があります。"},
      {"크지 않은 집", "大きくない家"},
      // -는 중 without the copula: in the middle of doing; with it the progressive
      {"확인하는 중 오류가 발생했습니다.", "確認している途中にエラーが発生しました。"},
      {"파일을 저장하는 중에 오류가 발생했습니다.", "ファイルを保存している途中にエラーが発生しました。"},
      {"실행하는 중입니다.", "実行しています。"},
      // 다시: もう一度 of a request, また after a time
      {"다시 입력해 주세요.", "もう一度入力してください。"},
      {"내일 다시 오세요.", "明日また来てください。"},
      // 에서 after a place with an object and a verb: where it is done, or where from
      {"집에서 책을 읽거나 음악을 들어요.", "家で本を読むか音楽を聞きます。"},
      {"집에서 책을 가져왔어요.", "家から本を持って来ました。"},
      // 가는 is 가다 + 는 before 가늘다 that lost its ㄹ; the adjective keeps its other forms
      {"가는 사람", "行く人"},
      {"학교에 가는 길이에요.", "学校に行く道です。"},
      {"가늘어요.", "細いです。"},
      // -는 데 with what it takes: のに
      {"이 책을 다 읽는 데 일주일 걸렸어요.", "この本を全部読むのに一週間かかりました。"},
      // 시작하다 with a subject and no object: 始まる; with an object: 始める
      {"회의가 몇 시에 시작해요?", "会議が何時に始まりますか？"},
      {"일을 시작해요.", "仕事を始めます。"},
      // An object and its verb said otherwise in Japanese; a meal time eaten or made
      {"길을 잃어서 경찰에게 물어봤어요.", "道に迷って警察に尋ねました。"},
      {"엄마가 저녁을 만들고 있어요.", "ママが晩ご飯を作っています。"},
      {"저녁에 만나요.", "夕方に会います。"},
      // 다음 before a noun is 次の; 다음 주 stays 来週
      {"다음 역에서 내리세요.", "次の駅で降りてください。"},
      {"다음 주에 만나요.", "来週会います。"},
      // A polite question asks with か, after a verb, an adjective or the copula
      {"숙제를 다 했어요?", "宿題を全部しましたか？"},
      {"어제 바빴어요?", "昨日忙しかったですか？"},
      {"괜찮아요?", "大丈夫ですか？"},
      // -ㄹ래(요) of a question asks what the listener will do; of a statement it is a wish
      {"같이 갈래요?", "一緒に行きますか？"},
      {"나는 집에 갈래요.", "私は家に行きたいです。"},
      // -아/어야겠다, -아/어야지 after a stem that took the 아/어 in (자야 beside 먹어야)
      {"먹어야겠어요.", "食べなければなりません。"},
      {"이제 자야겠어요.", "もう寝なければなりません。"},
      {"이제 가야겠어요.", "もう行かなければなりません。"},
      {"빨리 가야지요.", "早く行かなければなりません。"},
      {"자야겠다.", "寝なければならない。"},
      // A noun, its particle and a verb said otherwise in Japanese: 잠을 자다 is the verb
      // alone, the sleep unsaid, negated or not, past adverbs; 감기에 걸리다, 키가 크다
      {"어제 잠을 잘 못 잤어요.", "昨日よく眠れませんでした。"},
      {"잠을 안 잤어요.", "眠りませんでした。"},
      {"감기에 걸려서 학교에 못 갔어요.", "風邪をひいて学校に行けませんでした。"},
      {"제 동생은 키가 커요.", "私の弟は背が高いです。"},
      {"이 상자는 커요.", "この箱は大きいです。"},
      // -ㄹ 것 같다 of a verb: what looks about to be, the casual statement plain; 늦다 of an
      // event to come or of being late for something is the verb 遅れる, of a state the adjective
      {"조금 늦을 것 같아요.", "少し遅れそうです。"},
      {"비가 올 것 같아.", "雨が降りそうだ。"},
      {"비가 올 것 같아?", "雨が降りそうなの？"},
      {"회의에 늦을 것 같아요.", "会議に遅れそうです。"},
      {"늦은 시간에 전화했어요.", "遅い時間に電話しました。"},
      // Words written apart are one predicate only where the blank falls inside its stem:
      // -는 데 after a stem of two syllables is のに, not the connective -는데
      {"요리하는 데 시간이 많이 걸려요.", "料理するのに時間がたくさんかかります。"},
      {"가는 데 시간이 걸렸어요.", "行くのに時間がかかりました。"},
      {"다시 시작해 주세요.", "再起動してください。"},
      // 사는 before a place with no object: living there (살다 that lost its ㄹ)
      {"친구가 사는 곳은 서울이에요.", "友達の住んでいる所はソウルです。"},
      {"사과를 사는 곳", "りんごを買う所"},
      // A noun with 되 whose 하 verb has a Japanese verb of its own: that verb's passive
      {"개인 정보가 포함되어 있습니다.", "個人情報が含まれています。"},
      {"설정이 초기화되었습니다.", "設定が初期化されました。"},
      // 자 after 제 and a number is the party, after a number alone the letters
      {"제3자에게 제공하지 않습니다.", "第三者に提供しません。"},
      {"8자 이상", "8文字以上"},
      // 에서 before 가깝다 or 멀다: から
      {"우리 집은 역에서 가까워요.", "我が家は駅から近いです。"},
      // Senses a rule of their own chooses: 말 after a month is its end, 소 before its bones
      // the cow's
      {"3월 말에 만나요.", "3月末に会います。"},
      {"이번 달 말에 이사해요.", "今月末に引っ越します。"},
      {"소 뼈로 국을 끓여요.", "牛の骨でスープを作ります。"},
      // Words of everyday requests and comparisons
      {"잠시만 기다려 주세요.", "少々待ってください。"},
      {"문자를 입력하세요.", "文字を入力してください。"},
      {"생각보다 어려워요.", "思ったより難しいです。"},
      // 있다 after a counter: いる for people and animals, ある for things
      {"고양이가 두 마리 있어요.", "猫が二匹います。"},
      {"사과가 3개 있어요.", "りんごが3個あります。"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.korean), c.japanese) << c.korean;
}

// A word of several senses takes the one its neighbours call for: each pair shows one word
// in two contexts, each sense chosen by the rule tied to it in the lexicon (or the default).
// 시작하다 serves both 始まる and 始める: with a subject and no object before it in the sentence
// it is 始まる. What stands before counts however far back it is, and nothing after it does.
TEST_F(EngineOnDataFolder, StartIsIntransitiveAfterASubjectAnywhereBefore) {
  EXPECT_EQ(Translate("회의가 시작하고 일을 시작해요."), "会議が始まって仕事を始めます。");
  EXPECT_EQ(Translate("수업이 시작하고 회의가 시작해요."), "授業が始まって会議が始まります。");
  EXPECT_EQ(Translate("일을 시작해요."), "仕事を始めます。");
  // One sentence of hundreds of clauses: every verb sees the subjects before it, the last one
  // the object of its own clause too.
  std::string korean, japanese;
  for (int i = 0; i < 300; ++i) {
    korean += "수업이 시작하고 ";
    japanese += "授業が始まって";
  }
  EXPECT_EQ(Translate(korean + "회의가 시작해요."), japanese + "会議が始まります。");
  EXPECT_EQ(Translate(korean + "일을 시작해요."), japanese + "仕事を始めます。");
}

// The last words of a sentence read the word before them (a subject, a bare noun, past a
// blank), whether more Korean words came, and 너무 the word after it: after hundreds of words
// of the same sentence they read as they do after a few.
TEST_F(EngineOnDataFolder, ALongSentenceEndsAsAShortOne) {
  const struct {
    const char* korean;
    const char* japanese;
  } cases[] = {
      {"작업이 취소됨", "作業がキャンセルされました"},
      {"서버 연결 끊김", "サーバー接続切れ"},
      {"abc 끊김", "abc切れ"},
      {"완료됨", "完了しました"},
      {"파일을 저장함", "ファイルを保存しました"},
      {"값이 너무 큽니다", "値が大きすぎます"},
      {"너무 좋아요", "とてもいいです"},
  };
  std::string korean, japanese;
  for (int i = 0; i < 200; ++i) {
    korean += "파일 폴더 저장 설정 ";
    japanese += "ファイルフォルダー保存設定";
  }
  for (const auto& c : cases) {
    const std::string out = Translate(korean + c.korean);
    ASSERT_TRUE(out.starts_with(japanese)) << c.korean;
    EXPECT_EQ(out.substr(japanese.size()), c.japanese) << c.korean;
  }
}

// Words written apart that read as one contracted predicate (noun + 할 수 없다) are read again
// from what the engine remembered of them, until the user dictionary changes the noun: a user
// word is added, given another translation and deleted again. Each step translates the line
// twice, so the second reading comes from the memory of the first.
TEST_F(EngineOnDataFolder, RememberedContractionsFollowUserDictionaryChanges) {
  K2J_InsertUserRecord_t insert = nullptr;
  K2J_ModifyUserRecord_t modify = nullptr;
  K2J_DeleteUserRecord_t remove = nullptr;
  ASSERT_TRUE(lib.Bind("K2J_InsertUserRecord", insert) &&
              lib.Bind("K2J_ModifyUserRecord", modify) &&
              lib.Bind("K2J_DeleteUserRecord", remove));
  const std::string line = "뽀롱할 수 없어요. 뽀롱할 수 없어요.";
  const std::string plain = Translate(line);
  ASSERT_EQ(plain, "ポロングできません。ポロングできません。");
  ASSERT_EQ(Translate(line), plain);

  auto record = [](const char* translation) {
    K2J_UserRecord rec{};
    const std::string source = plat::Utf8ToKs("뽀롱"), japanese = plat::Utf8ToSjis(translation);
    std::memcpy(rec.source, source.data(), source.size());
    std::memcpy(rec.translation, japanese.data(), japanese.size());
    std::memcpy(rec.part_of_speech, "KA10", 4);
    return rec;
  };
  const K2J_UserRecord added = record("弾み"), changed = record("踊り");
  const struct {
    const char* what;
    std::function<int()> change;
    std::string expected;
  } steps[] = {
      {"inserted", [&] { return insert(&added); },
       "弾みできません。弾みできません。"},
      {"modified", [&] { return modify(&changed); },
       "踊りできません。踊りできません。"},
      {"deleted", [&] { return remove(added.source); }, plain},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(step.change(), 1);
    EXPECT_EQ(Translate(line), step.expected);
    EXPECT_EQ(Translate(line), step.expected);
  }
}

TEST_F(EngineOnDataFolder, SensesFollowTheirContext) {
  const struct {
    const char* korean;
    const char* japanese;
  } cases[] = {
      {"배가 고파요.", "お腹がすいています。"},
      {"배를 타요.", "船に乗ります。"},
      {"배가 맛있어요.", "梨がおいしいです。"},
      {"해가 졌어요.", "太陽が沈みました。"},
      {"게임에서 졌어요.", "ゲームで負けました。"},
      {"눈이 와요.", "雪が降ります。"},
      {"눈이 아파요.", "目が痛いです。"},
      {"다리가 아파요.", "足が痛いです。"},
      {"다리를 건너요.", "橋を渡ります。"},
      {"말을 타요.", "馬に乗ります。"},
      {"3월 말에 만나요.", "3月末に会います。"},
      {"차를 마셔요.", "お茶を飲みます。"},
      {"차를 타요.", "車に乗ります。"},
      {"두 팀의 실력 차가 커요.", "二チームの実力差が大きいです。"},
      {"편지를 써요.", "手紙を書きます。"},
      {"돈을 써요.", "お金を使います。"},
      {"모자를 써요.", "帽子をかぶります。"},
      {"버스를 타요.", "バスに乗ります。"},
      {"장작이 타요.", "薪が燃えます。"},
      {"가방을 들어요.", "かばんを持ちます。"},
      {"돈이 많이 들어요.", "お金がたくさんかかります。"},
      {"시간이 많이 들어요.", "時間がたくさんかかります。"},
      {"불이 났어요.", "火が出ました。"},
      {"불을 끄세요.", "電気を消してください。"},
      {"머리가 좋아요.", "頭がいいです。"},
      {"머리를 잘랐어요.", "髪を切りました。"},
      {"머리를 감았어요.", "髪を洗いました。"},
      {"밥을 먹어요.", "ご飯を食べます。"},
      {"약을 먹어요.", "薬を飲みます。"},
      {"피아노를 쳐요.", "ピアノを弾きます。"},
      {"책상 위에 있어요.", "机の上にあります。"},
      {"위가 아파요.", "胃が痛いです。"},
      {"가방을 잡았어요.", "かばんをつかみました。"},
      {"도둑을 잡았어요.", "泥棒を捕まえました。"},
      {"친구에게 전화를 걸었어요.", "友達に電話をかけました。"},
      {"학교까지 걸어요.", "学校まで歩きます。"},
      // The object of 걸다 may stand before the place it hangs at
      {"그림을 벽에 걸었어요.", "絵を壁に掛けました。"},
      {"길이 막혀서 늦었어요.", "道が混んでいて遅くなりました。"},
      {"문자열의 길이가 너무 깁니다.", "文字列の長さが長すぎます。"},
  };
  for (const auto& c : cases) EXPECT_EQ(Translate(c.korean), c.japanese) << c.korean;
}

// The engine's syllable-by-syllable katakana of a Korean word (UTF-8), or empty.
std::string SyllableKatakana(const std::string& utf8Word) {
  const std::string ks = plat::Utf8ToKs(utf8Word);
  std::string sjis;
  for (std::size_t i = 0; i + 1 < ks.size(); i += 2) {
    const std::string* r = HangulSyllableReading(static_cast<unsigned char>(ks[i]),
                                                 static_cast<unsigned char>(ks[i + 1]));
    if (r == nullptr) return std::string();
    sjis += *r;
  }
  return plat::SjisToUtf8(sjis);
}

// The Korean words (runs of Hangul between blanks and other characters) of a UTF-8 text.
std::vector<std::string> KoreanWords(const std::string& utf8) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(i, len);
    const bool hangul = len == 3 && ch >= "\xEA\xB0\x80" && ch <= "\xED\x9E\xA3";
    if (hangul) {
      word += ch;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
    i += len;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A word counts as left in katakana when the engine's syllable reading of its stem (all
// syllables but a last one that may be a particle or ending; the whole of a one-syllable
// word) stands in the translation and not in the expected Japanese: 폴더를 → ポルドを. A
// loanword whose Japanese its syllable reading happens to spell (프린터 プリンター) is
// translated, not left.
bool LeftInKatakana(const std::string& word, const std::string& translation,
                    const std::string& expected) {
  const std::size_t syllables = word.size() / 3;
  const std::string stem = syllables > 2 ? word.substr(0, word.size() - 3) : word;
  const std::string reading = SyllableKatakana(stem);
  return reading.size() >= 6 && translation.find(reading) != std::string::npos &&
         expected.find(reading) == std::string::npos;
}

TEST_P(SentenceLists, TranslateAsExpected) {
  const char* path = GetParam();
  int words = 0, katakanaWords = 0;
  const auto run = sentence_lists::RunList(
      path, [this](const std::string& korean) { return Translate(korean); },
      [&](const sentence_lists::Sentence& s, const std::string& got) {
        for (const std::string& w : KoreanWords(s.source)) {
          ++words;
          katakanaWords += LeftInKatakana(w, got, s.expected);
        }
        return std::string();
      });
  std::cout << sentence_lists::Summary(path, run) << "; " << katakanaWords << " of " << words
            << " Korean words left in katakana\n";
}

INSTANTIATE_TEST_SUITE_P(Lists, SentenceLists,
                         ::testing::Values(K2J_SENTENCES, K2J_PROGRAM_SENTENCES, K2J_ENDINGS,
                                           K2J_WORD_SENSES));

}  // namespace
