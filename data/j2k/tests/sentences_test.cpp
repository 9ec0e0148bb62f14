// Japanese sentence lists through libpyrand.so on the built data folder, each line compared
// with the Korean a reader accepts: everyday sentences (sentences.tsv) and program text
// (program_sentences.tsv: labels, messages, confirmations, counters, loanwords, Latin words), and
// the words and sentences of program vocabulary, places, names and endings (vocabulary.tsv).
//
// The lists are read, compared and run with the pending mechanism of data/tests/sentence_lists.h:
// sentence marks are compared normalised; everything else, commas and blanks included, must
// match byte for byte. Each list also reports the share of its Japanese words the translation
// left untranslated, told by the engine's position map.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "data/tests/sentence_lists.h"
#include "engines/common/engine_notify.h"
#include "engines/common/notification_recorder.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "engines/j2k/include/j2k_api.h"
#include "platform/codepage.h"
#include "platform/shared_library.h"

namespace {

namespace fs = std::filesystem;

// A translation with the engine's position map: one record "SSSS,LLLL^TTTT,OOOO#" per word
// the dictionary translated (its Shift_JIS offset and length in the source, then in the
// output).
struct Translation {
  std::string korean;
  std::string positionMap;
};

// libpyrand.so on a copy of the built data folder.
class PyrandOnDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.Load(TAV_BIN_DIR, "libpyrand.so")) << lib.error();
    bool ok = lib.Bind("J2K_InitializeEx", initialize);
    ok = lib.Bind("J2K_Terminate", terminate) && ok;
    ok = lib.Bind("J2K_TranslateMMNT", translate) && ok;
    ok = lib.Bind("J2K_FreeMem", freeMem) && ok;
    ASSERT_TRUE(ok) << "libpyrand.so lacks an entry point";
    // A copy of the data folder: the engine may write its user files there.
    folder = fs::temp_directory_path() / ("j2k_sentences_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& f : fs::directory_iterator(TAV_DATA_DIR))
      if (f.is_regular_file()) fs::copy_file(f.path(), folder / f.path().filename());
    ASSERT_NE(initialize((folder.string() + "/").c_str()), 0);
    dictionary = std::make_unique<j2k::trie_record_jis>((folder / "JisJK.da").string());
    initialized = true;
  }
  void TearDown() override {
    dictionary.reset();
    if (initialized) terminate();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The Korean of a sentence with the position map the engine sends to the caller's window.
  Translation Translate(const std::string& japanese) {
    tav::test::Recorder window;
    char* out = translate(window.hwnd(), plat::Utf8ToSjis(japanese).c_str(), 0, 0);
    Translation t;
    t.korean = out == nullptr ? "<null>" : plat::KsToUtf8(out);
    if (out != nullptr) freeMem(out);
    for (const std::string& map : window.Texts(tav::TRN_POSMAP)) t.positionMap += map;
    return t;
  }

  // The code page 949 bytes the engine answers for Shift_JIS bytes, without a window.
  std::string TranslateBytes(const std::string& sjis) {
    char* out = translate(0, sjis.c_str(), 0, 0);
    std::string korean = out == nullptr ? std::string() : std::string(out);
    if (out != nullptr) freeMem(out);
    return korean;
  }

  // Each Japanese text translates to exactly its Korean.
  struct Expected {
    const char* japanese;
    const char* korean;
  };
  void ExpectTranslations(std::initializer_list<Expected> cases) {
    for (const Expected& c : cases) EXPECT_EQ(Translate(c.japanese).korean, c.korean) << c.japanese;
  }

  plat::SharedLibrary lib;
  J2K_InitializeEx_t initialize = nullptr;
  J2K_Terminate_t terminate = nullptr;
  J2K_TranslateMMNT_t translate = nullptr;
  J2K_FreeMem_t freeMem = nullptr;
  fs::path folder;
  bool initialized = false;
  std::unique_ptr<j2k::trie_record_jis> dictionary;  // tells dictionary words from made-up ones
};

// Each list is one parameter: the path of its file.
class JapaneseSentenceLists : public PyrandOnDataFolder,
                              public ::testing::WithParamInterface<const char*> {};

// Sentences whose words were dropped or garbled: sentence-final particles, a passive, an
// adjectival noun on its own, excess with すぎる, a question with でしょうか, a loanword pair.
TEST_F(PyrandOnDataFolder, NoWordOfTheseSentencesIsLost) {
  ExpectTranslations({
      {"ちょっと待ってね。", "좀 기다려."},
      {"そうだね。", "그렇네."},
      {"いいわ。", "좋아."},
      {"きれいだな。", "깨끗하군."},
      {"私は犬にかまれた。", "나는 개에게 물렸다."},
      {"静か", "조용하다"},
      {"それは必要です。", "그것은 필요합니다."},
      {"引数が多すぎます。", "인수가 너무 많습니다."},
      {"ファイルが大きすぎます。", "파일이 너무 큽니다."},
      {"プラグを抜いてください。", "플러그를 빼 주세요."},
      {"田中さんは来ましたか。", "다나카 씨는 왔습니까?"},
      {"私たちは学生です。", "우리는 학생입니다."},
      {"この電車は大阪行きです。", "이 전철은 오사카행입니다."},
      {"「こんにちは」と言いました。", "「안녕하세요」라고 말했습니다."},
      {"雨が降っても、試合はあります。", "비가 와도 시합은 있습니다."},
      {"ファイル・フォルダ", "파일·폴더"},
      {"これでいいでしょうか？", "이것으로 좋을까요?"},
      {"考えさせてください。", "생각하게 해 주세요."},
      // an adnominal apart from every noun; two sentences apart as Korean writes them
      {"この鞄は重い。", "이 가방은 무겁다."},
      {"ファイルを保存しました。終了しますか？", "파일을 저장했습니다. 종료합니까?"},
  });
}

// A verb or noun of several senses takes the one its object or its place calls for; the usual
// sense stays everywhere else (電話をかける, 紙を切る, 時間がかかる).
TEST_F(PyrandOnDataFolder, SensesChosenByTheWordsAround) {
  ExpectTranslations({
      {"眼鏡をかけています。", "안경을 쓰고 있습니다."},
      {"眼鏡をかける。", "안경을 쓴다."},
      {"眼鏡を掛けます。", "안경을 씁니다."},
      {"塩をかけます。", "소금을 뿌립니다."},
      {"迷惑をかけてすみません。", "폐를 끼쳐서 죄송합니다."},
      {"電話をかけます。", "전화를 겁니다."},
      {"壁に絵をかけました。", "벽에 그림을 걸었습니다."},
      {"電気をつけてください。", "불을 켜 주세요."},
      {"電気をつける。", "불을 켠다."},
      {"テレビをつけます。", "텔레비전을 켭니다."},
      {"お風呂に入ります。", "목욕합니다."},
      {"お風呂に入る。", "목욕한다."},
      {"電話を切ってください。", "전화를 끊어 주세요."},
      {"電話を切る。", "전화를 끊는다."},
      {"紙を切る。", "종이를 자른다."},
      {"風邪を引きました。", "감기에 걸렸습니다."},
      {"風邪をひく。", "감기에 걸린다."},
      {"注意を引く。", "주의를 끈다."},
      {"線を引いてください。", "선을 그어 주세요."},
      {"辞書を引きます。", "사전을 찾습니다."},
      {"写真を取ります。", "사진을 찍습니다."},
      {"試験を受けます。", "시험을 봅니다."},
      {"注射を打ちました。", "주사를 맞았습니다."},
      {"タクシーを拾いました。", "택시를 잡았습니다."},
      {"家を出ました。", "집을 나섰습니다."},
      {"時間がかかります。", "시간이 걸립니다."},
      {"お金がかかります。", "돈이 듭니다."},
      {"目が覚めました。", "잠이 깼습니다."},
      {"ネクタイを締めます。", "넥타이를 맵니다."},
      {"手を上げてください。", "손을 들어 주세요."},
      {"顔を上げる。", "얼굴을 든다."},
      {"噂が立ちました。", "소문이 났습니다."},
      {"腹が立つ。", "화가 난다."},
      {"この本は役に立ちます。", "이 책은 도움이 됩니다."},
      {"この色が気に入りました。", "이 색이 마음에 들었습니다."},
      {"電源を入れてください。", "전원을 켜 주세요."},
      {"電源を切ってください。", "전원을 꺼 주세요."},
      {"手紙を出しました。", "편지를 보냈습니다."},
      {"書類を出してください。", "서류를 내 주세요."},
      {"気が付きました。", "알아차렸습니다."},
      {"年を取りました。", "나이를 먹었습니다."},
      {"連絡を取ります。", "연락을 합니다."},
      {"夢を見ました。", "꿈을 꾸었습니다."},
      {"道を聞きました。", "길을 물었습니다."},
      {"薬を飲みます。", "약을 먹습니다."},
      {"傘をさします。", "우산을 씁니다."},
      {"お茶を入れます。", "차를 끓입니다."},
      {"電話に出てください。", "전화를 받아 주세요."},
      {"声をかけました。", "말을 걸었습니다."},
      {"音を立てないでください。", "소리를 내지 마세요."},
  });
}

// A clause before と and a word of saying or thinking is quoted (온다고, 봤다고, 생각이라고),
// the same と before anything else stays a condition; sentence-final particles of wondering and
// urging, and the humble お…します.
TEST_F(PyrandOnDataFolder, QuotedClausesAndSentenceEndings) {
  ExpectTranslations({
      {"母は明日来ると言いました。", "어머니는 내일 온다고 말했습니다."},
      {"彼はその映画を見たと言った。", "그는 그 영화를 봤다고 말했다."},
      {"私はそれがいい考えだと思う。", "나는 그것이 좋은 생각이라고 생각한다."},
      {"この店はおいしいと聞きました。", "이 가게는 맛있다고 들었습니다."},
      {"彼は日本に住んでいると言った。", "그는 일본에 살고 있다고 말했다."},
      {"エラーが起きたと報告した。", "오류가 일어났다고 보고했다."},
      {"このボタンを押すと、画面が変わります。", "이 버튼을 누르면 화면이 변합니다."},
      {"明日は雨かな。", "내일은 비일까."},
      {"駅はどこかな。", "역은 어디일까."},
      {"早く行こうよ。", "일찍 가자."},
      {"いい天気だね。", "좋은 날씨네."},
      {"会議は二時間続きました。", "회의는 두 시간 계속되었습니다."},
      {"私が荷物をお持ちします。", "제가 짐을 가져 드리겠습니다."},
  });
}

// More words whose Korean depends on the words around them: each sense a rule finds its
// context for, beside a sentence where no rule applies and the usual reading stays.
TEST_F(PyrandOnDataFolder, MoreSensesChosenByTheWordsAround) {
  ExpectTranslations({
      {"色が薄いです。", "색이 연합니다."},
      {"この本は薄い。", "이 책은 얇다."},
      {"新しい仕事を覚えました。", "새 일을 배웠습니다."},
      {"単語を覚えました。", "단어를 기억했습니다."},
      {"駅で財布を落としました。", "역에서 지갑을 잃어버렸습니다."},
      {"コップを落としました。", "컵을 떨어뜨렸습니다."},
      {"試験に通りました。", "시험에 합격했습니다."},
      {"この道を通ります。", "이 길을 지나갑니다."},
      {"声を下げてください。", "목소리를 낮추어 주세요."},
      {"値段を下げました。", "가격을 내렸습니다."},
      {"宝くじに当たった。", "복권에 당첨되었다."},
      {"ボールが頭に当たりました。", "볼이 머리에 맞았습니다."},
      {"借りたお金を返します。", "빌린 돈을 갚습니다."},
      {"本を返しました。", "책을 돌려주었습니다."},
      {"眼鏡を外してください。", "안경을 벗어 주세요."},
      {"壁から絵を外しました。", "벽에서 그림을 뗐습니다."},
      {"火が消えた。", "불이 꺼졌다."},
      {"彼は部屋から消えた。", "그는 방에서 사라졌다."},
      {"話が運んだ。", "이야기가 진행되었다."},
      {"荷物を運びました。", "짐을 옮겼습니다."},
      {"契約を結びました。", "계약을 맺었습니다."},
      {"ロープを結んだ。", "로프를 묶었다."},
      {"手を当ててください。", "손을 대 주세요."},
      {"答えを当ててください。", "답을 맞혀 주세요."},
      {"値段を負けてください。", "가격을 깎아 주세요."},
      {"試合に負けました。", "시합에 졌습니다."},
      {"彼はこの仕事に向かない。", "그는 이 일에 맞지 않는다."},
      {"前を向いてください。", "앞을 향해 주세요."},
      {"お腹を壊しました。", "배탈이 났습니다."},
      {"時計を壊しました。", "시계를 부수었습니다."},
      {"写真を写した。", "사진을 찍었다."},
      {"ノートを写した。", "공책을 베꼈다."},
      {"荷物を乗せてください。", "짐을 실어 주세요."},
      {"子供を車に乗せた。", "아이를 차에 태워 주었다."},
      {"日が沈んだ。", "해가 졌다."},
      {"船が沈んだ。", "배가 가라앉았다."},
      {"塩を振ってください。", "소금을 뿌려 주세요."},
      {"手を振った。", "손을 흔들었다."},
      {"この料理は手間がかかる。", "이 요리는 손이 간다."},
      {"力を合わせましょう。", "힘을 합칩시다."},
      {"時間を合わせましょう。", "시간을 맞춥시다."},
      {"二人は心が通う。", "두 명은 마음이 통한다."},
      {"毎日学校に通います。", "매일 학교에 다닙니다."},
      {"トイレの水を流してください。", "화장실 물을 내려 주세요."},
      {"涙を流した。", "눈물을 흘렸다."},
      {"お世話になりました。", "신세를 졌습니다."},
      {"空気を読んでください。", "분위기를 파악해 주세요."},
      {"彼は口が悪い。", "그는 말버릇이 나쁘다."},
      {"部屋がきれいです。", "방이 깨끗합니다."},
      {"気持ちを表すのは難しい。", "기분을 표현하는 것은 어렵다."},
      {"この記号は何を表しますか。", "이 기호는 무엇을 나타냅니까?"},
      {"荷物を積んでください。", "짐을 실어 주세요."},
      {"経験を積む。", "경험을 쌓는다."},
      {"彼女の手を握った。", "그녀 손을 잡았다."},
      {"ハンドルを握る。", "핸들을 쥔다."},
      {"ボタンが外れた。", "버튼이 빠졌다."},
      {"予想が外れた。", "예상이 빗나갔다."},
      {"仕事が進んでいます。", "일이 진행되고 있습니다."},
      {"話が進みました。", "이야기가 진행되었습니다."},
      {"言葉の意味が分かりません。", "말의 뜻을 모르겠습니다."},
      {"この意味が分かりません。", "이 의미를 모르겠습니다."},
      {"平気です。", "괜찮습니다."},
      {"無駄な時間です。", "쓸데없는 시간입니다."},
      {"ドアを通して聞こえる。", "문을 통해서 들린다."},
      {"準備に手間取った。", "준비에 시간이 걸렸다."},
      {"彼は腕がいい。", "그는 솜씨가 좋다."},
      {"腕が痛い。", "팔이 아프다."},
      {"この頃忙しいです。", "요즘 바쁩니다."},
      {"大きな声を出してください。", "큰 소리를 내 주세요."},
      {"声が聞こえる。", "목소리가 들린다."},
      {"腰を伸ばす。", "허리를 편다."},
      {"期間を伸ばす。", "기간을 늘린다."},
  });
}

// Nouns, adverbs and set phrases whose second sense the words beside them call for, each beside
// a sentence that keeps the usual sense: an adverb of its own before a comma, a suffix after a
// country or a noun, a sense chosen before a noun or after a counter, a word written in kanji
// that is usually written in kana, a title after a name.
TEST_F(PyrandOnDataFolder, NounAndAdverbSensesChosenByTheWordsAround) {
  ExpectTranslations({
      {"新しい靴を買いました。", "새 신발을 샀습니다."},
      {"この考え方は新しい。", "이 사고방식은 새롭다."},
      {"得意な科目は数学です。", "자신 있는 과목은 수학입니다."},
      {"英語が得意です。", "영어를 잘합니다."},
      {"日本風のカレーを作った。", "일본식의 카레를 만들었다."},
      {"風が強い。", "바람이 세다."},
      {"勝手に使わないでください。", "마음대로 쓰지 마세요."},
      {"彼は勝手な人だ。", "그는 제멋대로인 사람이다."},
      {"正直、疲れました。", "솔직히, 피곤했습니다."},
      {"正直に言うと、少し怖いです。", "솔직히 말하면, 조금 무섭습니다."},
      {"彼は正直な人です。", "그는 정직한 사람입니다."},
      {"確か、会議は三時からです。", "아마, 회의는 세 시부터입니다."},
      {"確かな情報です。", "확실한 정보입니다."},
      {"確かに受け取りました。", "확실히 받았습니다."},
      {"予定通りに終わりました。", "예정대로 끝났습니다."},
      {"私が書いた通りにしてください。", "제가 쓴 대로 해 주세요."},
      {"この通りは車が多い。", "이 길은 차가 많다."},
      {"この通りに店があります。", "이 길에 가게가 있습니다."},
      {"通りに人が多いです。", "길에 사람이 많습니다."},
      {"大通りを渡る。", "큰길을 건너간다."},
      {"和風の部屋です。", "일본식 방입니다."},
      {"得意先に行きます。", "거래처에 갑니다."},
      {"その為に来ました。", "그 때문에 왔습니다."},
      {"説明の通りにしてください。", "설명대로 해 주세요."},
      {"結果は以下の通りです。", "결과는 다음과 같습니다."},
      {"その通りです。", "그렇습니다."},
      {"札幌に行きます。", "삿포로에 갑니다."},
      {"1000円札しかありません。", "1000엔 지폐밖에 없습니다."},
      {"お札を数えた。", "지폐를 셌다."},
      {"家族の為に働きます。", "가족을 위해 일합니다."},
      {"雨の為、試合は中止です。", "비 때문에, 시합은 중지입니다."},
      {"合格する為に勉強します。", "합격하기 위해 공부합니다."},
      {"落ち着いた人です。", "차분한 사람입니다."},
      {"落ち着いてください。", "진정해 주세요."},
      {"気持ちが落ち着いた。", "기분이 진정되었다."},
      {"好奇心が強い。", "호기심이 강하다."},
      {"心が痛い。", "마음이 아프다."},
      {"親心が分かる。", "부모 마음을 안다."},
      {"会に参加しました。", "모임에 참가했습니다."},
      {"読書会に参加しました。", "독서회에 참가했습니다."},
      {"田中様はいらっしゃいますか。", "다나카님은 계십니까?"},
      {"皆様、こんにちは。", "여러분, 안녕하세요."},
      {"奥様はお元気ですか。", "사모님은 잘 지내세요?"},
      {"同様に扱います。", "마찬가지로 다룹니다."},
      {"子供の様に笑った。", "아이처럼 웃었다."},
      {"忘れない様にしてください。", "잊지 않도록 해 주세요."},
      {"お母様はお元気ですか。", "어머님은 잘 지내세요?"},
      {"この様な問題があります。", "이런 문제가 있습니다."},
      {"どのような方法がありますか。", "어떤 방법이 있습니까?"},
      {"このようにしてください。", "이렇게 해 주세요."},
      {"この薬は頭痛に利く。", "이 약은 두통에 잘 듣는다."},
      {"彼は気が利く。", "그는 눈치가 있다."},
      {"彼は気が利かない。", "그는 눈치가 없다."},
      {"この店では顔が利く。", "이 가게에서는 얼굴이 통한다."},
      {"融通が利かない人だ。", "융통성이 없는 사람이다."},
      {"利き手はどちらですか。", "잘 쓰는 손은 어느 쪽입니까?"},
      {"箱を抱えています。", "상자를 들고 있습니다."},
      {"多くの問題を抱えています。", "많은 문제를 가지고 있습니다."},
      {"一人で仕事を抱え込まないでください。", "혼자서 일을 떠맡지 마세요."},
      {"適当に答えないでください。", "대충 대답하지 마세요."},
      {"彼はいつも適当にやる。", "그는 항상 대충 한다."},
      {"適当な大きさに切ってください。", "적당한 크기에 잘라 주세요."},
  });
}

// The plain speech of everyday talk: a wish with といい, a te-form, ないで or の ending the
// sentence, a plain form before a question mark, くれ of a request, かよ of disbelief; a quoted
// clause ends before its 」 or ？; くて of an adjective gives the reason before a verb; に of whom
// one meets is (을)를, を before 呼ばれる (이)가. Each beside the near form that must stay.
TEST_F(PyrandOnDataFolder, PlainSpeechQuotesAndReasons) {
  ExpectTranslations({
      {"明日晴れるといいですね。", "내일 개면 좋겠네요."},
      {"本当かよ。", "정말이냐."},
      {"話してくれよ。", "말해 줘."},
      {"終わったの？", "끝났어?"},
      {"食べたのは私です。", "먹은 것은 저입니다."},
      {"ちょっと待って。", "좀 기다려."},
      {"家に帰って、ご飯を食べた。", "집에 돌아가서 밥을 먹었다."},
      {"彼は「すぐ行く」と言った。", "그는 「곧 간다」라고 말했다."},
      {"「山」と書いた。", "「산」이라고 썼다."},
      {"「こんにちは」と言いました。", "「안녕하세요」라고 말했습니다."},
      {"忙しくて、行けません。", "바빠서 갈 수 없습니다."},
      {"寒くて眠れない。", "추워서 잘 수 없다."},
      {"広くてきれいな部屋です。", "넓고 깨끗한 방입니다."},
      {"先生に会います。", "선생님을 만납니다."},
      {"駅で友達に会った。", "역에서 친구를 만났다."},
      {"三時に会いましょう。", "세 시에 만납시다."},
      {"彼はまだ来ていないようだ。", "그는 아직 오지 않은 것 같다."},
      {"彼は来ないようです。", "그는 오지 않는 것 같습니다."},
      {"行かないで。", "가지 마."},
      {"宿題をしないで寝ました。", "숙제를 하지 않고 잤습니다."},
      {"行かないでください。", "가지 마세요."},
      {"忘れないでね。", "잊지 마."},
      {"手伝ってくれない？", "도와 주지 않을래?"},
      {"一緒に行かない？", "같이 가지 않을래?"},
      {"行かない。", "가지 않는다."},
      {"明日、来る？", "내일 와?"},
      {"明日、来る。", "내일 온다."},
      {"この映画、見たことある？", "이 영화, 본 적 있어?"},
      {"会議は中止だそうです。", "회의는 중지라고 합니다."},
      {"母は「気をつけて」と言いました。", "어머니는 「조심해」라고 말했습니다."},
      {"名前を呼ばれた。", "이름이 불렸다."},
      {"足を踏まれました。", "발을 밟혔습니다."},
      {"泥棒に財布を盗まれた。", "도둑에게 지갑을 도둑맞았다."},
  });
}

// Amounts and sayings by the words around them: 十分 before a word of duration is ten minutes
// and elsewhere enough; 年上 after an age is 위; 蚊に刺される is 모기에게 물리다.
TEST_F(PyrandOnDataFolder, AmountsAndSayingsByTheWordsAround) {
  ExpectTranslations({
      {"駅まで十分かかります。", "역까지 10분 걸립니다."},
      {"十分後に出ます。", "10분 후에 나갑니다."},
      {"時間は十分です。", "시간은 충분합니다."},
      {"十分に休んでください。", "충분히 쉬어 주세요."},
      {"兄は私より三歳年上です。", "형은 저보다 세 살 위입니다."},
      {"蚊に刺されました。", "모기에게 물렸습니다."},
  });
}

// Senses whose Korean verb conjugates in a group of its own (잠그다 잠가, 세우다 세워, 따다 땄,
// 신다 신어, 오래되다 오래된/오래되었습니다), in both styles and tenses, the te-form and the
// negation; the last rows keep the usual sense where nothing calls for another.
TEST_F(PyrandOnDataFolder, SensesWithTheirOwnConjugation) {
  ExpectTranslations({
      {"鍵をかけました。", "열쇠를 잠갔습니다."},
      {"鍵をかける。", "열쇠를 잠근다."},
      {"かぎをかけてください。", "열쇠를 잠가 주세요."},
      {"計画を立てます。", "계획을 세웁니다."},
      {"計画を立てた。", "계획을 세웠다."},
      {"計画を立てて", "계획을 세워"},
      {"計画を立てない。", "계획을 세우지 않는다."},
      {"資格を取りました。", "자격을 땄습니다."},
      {"免許を取る。", "면허를 딴다."},
      {"靴を履きます。", "신발을 신습니다."},
      {"靴を履いてください。", "신발을 신어 주세요."},
      {"靴下を履かない。", "양말을 신지 않는다."},
      {"このプラグインは古いです。", "이 플러그인은 오래되었습니다."},
      {"古い本を読みました。", "오래된 책을 읽었습니다."},
      {"この辞書は古い。", "이 사전은 오래되었다."},
      {"電気が付いています。", "불이 켜져 있습니다."},
      {"電気が付いている。", "불이 켜져 있다."},
      {"席を立ちました。", "자리에서 일어났습니다."},
      {"写真を撮ります。", "사진을 찍습니다."},
      {"写真を取った。", "사진을 찍었다."},
      {"年を取る。", "나이를 먹는다."},
      {"塩をかけた。", "소금을 뿌렸다."},
      {"しおをかけた。", "소금을 뿌렸다."},
      {"めがねをかけた。", "안경을 썼다."},
      {"眼鏡をかけて本を読む。", "안경을 써서 책을 읽는다."},
      {"迷惑をかけた。", "폐를 끼쳤다."},
      {"心配をかけて", "걱정을 끼쳐"},
      {"壁に絵をかけた。", "벽에 그림을 걸었다."},
      {"手を取ってください。", "손을 잡아 주세요."},
      {"ここに立ってください。", "여기에 서 주세요."},
  });
}

// More senses whose Korean stem conjugates in a group of its own (바뀌어, 닿아, 셉니다, 발라,
// 느리다, 키워, 보태, 다뤄, 데워, 옮았다, 지워, 깨워, 뿜는다, 자랐다), each chosen by the words
// around it and each beside a sentence that keeps the usual sense; 비다 is 비어, and the ている
// of 空く and 間違う is the state or the past.
TEST_F(PyrandOnDataFolder, SensesWhoseStemsConjugateInGroupsOfTheirOwn) {
  ExpectTranslations({
      {"今日は風が強い。", "오늘은 바람이 세다."},
      {"この薬は強いです。", "이 약은 강합니다."},
      {"姿勢を正しくしてください。", "자세를 바르게 해 주세요."},
      {"答えは正しいです。", "답은 올바릅니다."},
      {"彼は足が遅い。", "그는 발이 느리다."},
      {"今日は遅いです。", "오늘은 늦습니다."},
      {"時計が遅いです。", "시계가 느립니다."},
      {"看板を建てました。", "간판을 세웠습니다."},
      {"家を建てた。", "집을 지었다."},
      {"予定が変わりました。", "예정이 바뀌었습니다."},
      {"天気が変わりやすい。", "날씨가 바뀌기 쉽다."},
      {"手が届かない。", "손이 닿지 않는다."},
      {"荷物が届きました。", "짐이 도착했습니다."},
      {"紙を焼いた。", "종이를 태웠다."},
      {"パンを焼く。", "빵을 굽는다."},
      {"子供を育てています。", "아이를 키우고 있습니다."},
      {"花を育てる。", "꽃을 기른다."},
      {"娘を育てた。", "딸을 키웠다."},
      {"お金を足してください。", "돈을 보태 주세요."},
      {"水を足す。", "물을 더한다."},
      {"機械を扱うのは難しい。", "기계를 다루는 것은 어렵다."},
      {"この店は商品を扱っています。", "이 가게는 상품을 취급하고 있습니다."},
      {"データの扱いが難しい。", "데이터 취급이 어렵다."},
      {"牛乳を温めました。", "우유를 데웠습니다."},
      {"ご飯を温めてください。", "밥을 데워 주세요."},
      {"部屋を温める。", "방을 따뜻하게 한다."},
      {"風邪が移った。", "감기가 옮았다."},
      {"風邪がうつった。", "감기가 옮았다."},
      {"席を移りました。", "자리를 옮겼습니다."},
      {"字を消してください。", "글자를 지워 주세요."},
      {"名前を消した。", "이름을 지웠다."},
      {"子供を起こした。", "아이를 깨웠다."},
      {"事故を起こした。", "사고를 일으켰다."},
      {"明日の朝、私を起こしてください。", "내일 아침에 저를 깨워 주세요."},
      {"母を起こしました。", "어머니를 깨웠습니다."},
      {"問題を起こした。", "문제를 일으켰다."},
      {"体を起こした。", "몸을 일으켰다."},
      {"煙を吹く。", "연기를 뿜는다."},
      {"風が吹いています。", "바람이 불고 있습니다."},
      {"背が伸びました。", "키가 자랐습니다."},
      {"髪が伸びた。", "머리카락이 자랐다."},
      {"売り上げが伸びた。", "매출이 늘어났다."},
      {"席が空いています。", "자리가 비어 있습니다."},
      {"席が空いた。", "자리가 비었다."},
      {"スープが冷めた。", "수프가 식었다."},
      {"体が冷えた。", "몸이 차가워졌다."},
      {"答えが間違っています。", "답이 틀렸습니다."},
      {"答えが間違っている。", "답이 틀렸다."},
      {"間違っている字を消した。", "틀린 글자를 지웠다."},
      {"計算を間違えています。", "계산을 틀렸습니다."},
      {"車を止めてください。", "차를 세워 주세요."},
      {"機械を止めた。", "기계를 멈추었다."},
      {"音楽を流しました。", "음악을 틀었습니다."},
      {"涙を流した。", "눈물을 흘렸다."},
      {"針に糸を通した。", "바늘에 실을 꿰었다."},
      {"窓を通して光が入る。", "창문을 통해서 빛이 들어간다."},
  });
}

// The new groups in the other forms: the noun-modifying forms, the negation, the past, the
// te-form before another verb, a request, and the state a verb leaves.
TEST_F(PyrandOnDataFolder, NewGroupsInTheirOtherForms) {
  ExpectTranslations({
      {"足が遅い人です。", "발이 느린 사람입니다."},
      {"足が遅くない。", "발이 느리지 않다."},
      {"足が遅かった。", "발이 느렸다."},
      {"風が強かったです。", "바람이 셌습니다."},
      {"風が強くない。", "바람이 세지 않다."},
      {"手が届きます。", "손이 닿습니다."},
      {"手が届いた。", "손이 닿았다."},
      {"手が届く所に置いた。", "손이 닿는 곳에 두었다."},
      {"予定が変わらない。", "예정이 바뀌지 않는다."},
      {"機械を扱った人", "기계를 다룬 사람"},
      {"牛乳を温めて飲む。", "우유를 데워서 마신다."},
      {"子供を起こしてください。", "아이를 깨워 주세요."},
      {"子供を育てない。", "아이를 키우지 않는다."},
      {"背が伸びる子供", "키가 자라는 아이"},
      {"お金を足した。", "돈을 보탰다."},
      {"席が空いている部屋", "자리가 비어 있는 방"},
      {"スープが冷めている。", "수프가 식어 있다."},
      {"冷めたスープ", "식은 수프"},
      {"荷物が届いています。", "짐이 도착했습니다."},
      {"風邪がうつっています。", "감기가 옮았습니다."},
      {"スープが温まった。", "수프가 데워졌다."},
      {"体が温まりました。", "몸이 따뜻해졌습니다."},
      {"長い間待った。", "오랫동안 기다렸다."},
      {"長い間隔があります。", "긴 간격이 있습니다."},
      {"長い川です。", "긴 강입니다."},
  });
}

// A noun that is also the stem of a verb (考え, 始め, 届け) is the verb where the verb's
// inflection follows and the noun before a particle; the causative of a verb of a noun and
// する is said with 하게 하다.
TEST_F(PyrandOnDataFolder, VerbsWhoseStemIsAlsoANoun) {
  ExpectTranslations({
      {"考えました。", "생각했습니다."},
      {"考えない。", "생각하지 않는다."},
      {"考えが変わった。", "생각이 변했다."},
      {"始めに説明します。", "처음에 설명합니다."},
      {"仕事を始めました。", "일을 시작했습니다."},
      {"友達と別れました。", "친구와 헤어졌습니다."},
      {"荷物を届けてください。", "짐을 전해 주세요."},
      {"部屋を片付けました。", "방을 정리했습니다."},
      {"感じがいい。", "느낌이 좋다."},
      {"暖かく感じます。", "따뜻하게 느낍니다."},
      {"勉強させてください。", "공부하게 해 주세요."},
      {"子供に掃除させました。", "아이에게 청소하게 했습니다."},
  });
}

// A kana verb that begins with a particle's kana is read whole where its inflection follows,
// after a particle or a noun alike; the particle keeps its place where no such verb fits.
TEST_F(PyrandOnDataFolder, KanaVerbsAreNotCutAtAParticlesKana) {
  ExpectTranslations({
      {"時間がかかります。", "시간이 걸립니다."},
      {"どのくらいかかりますか。", "얼마나 걸립니까?"},
      {"二時間かかります。", "두 시간 걸립니다."},
      {"三日かかりました。", "3일 걸렸습니다."},
      {"本かかばんを買います。", "책이나 가방을 삽니다."},
  });
}

// Every character of each class of Shift_JIS, alone, comes out as text of code page 949 and
// never as nothing: kana, kanji (with a Korean reading or without one), full-width Latin
// letters and digits, symbols, Greek, Cyrillic, box drawing, the NEC and IBM extensions and
// half-width katakana. Codes the code page leaves unassigned are passed over.
TEST_F(PyrandOnDataFolder, EveryCharacterClassComesOutAsKoreanText) {
  const struct {
    const char* name;
    unsigned first, last;
  } classes[] = {
      {"symbols", 0x8140, 0x81FC},        {"full-width digits", 0x824F, 0x8258},
      {"full-width Latin", 0x8260, 0x829A}, {"hiragana", 0x829F, 0x82F1},
      {"katakana", 0x8340, 0x8396},       {"Greek", 0x839F, 0x83D6},
      {"Cyrillic", 0x8440, 0x8491},       {"box drawing", 0x849F, 0x84BE},
      {"NEC special", 0x8740, 0x879C},    {"kanji, first level", 0x889F, 0x9872},
      {"kanji, second level", 0x989F, 0xEAA4}, {"NEC-selected IBM", 0xED40, 0xEEFC},
      {"IBM extensions", 0xFA40, 0xFC4B}, {"half-width katakana", 0xA1, 0xDF},
  };
  for (const auto& c : classes) {
    int walked = 0;
    std::vector<std::string> faults;
    for (unsigned code = c.first; code <= c.last; ++code) {
      const unsigned lead = code >> 8, trail = code & 0xFF;
      if (code > 0xFF && ((lead >= 0xA0 && lead <= 0xDF) || trail < 0x40 || trail == 0x7F || trail > 0xFC)) continue;
      const std::string sjis = code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                                           : std::string(1, static_cast<char>(code));
      std::size_t unassigned = 0;
      plat::ToUtf16(sjis, plat::kCpShiftJis, &unassigned);
      if (unassigned != 0) continue;
      ++walked;
      const std::string korean = TranslateBytes(sjis);
      std::size_t invalid = 0;
      plat::ToUtf16(korean, plat::kCpKorean, &invalid);
      if (korean.empty() || invalid != 0)
        faults.push_back(plat::SjisToUtf8(sjis) + " -> \"" + plat::KsToUtf8(korean) + "\"");
    }
    EXPECT_GT(walked, 0) << c.name;
    std::string listed;
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i) listed += " " + faults[i];
    EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.size() << " of " << walked << ":" << listed;
  }
}

// The end of a question in でしょうか or ていますか is 까요? or 습니까?, never 습니다나?.
TEST_F(PyrandOnDataFolder, PoliteQuestionsEndAsQuestions) {
  const struct {
    const char* japanese;
    const char* ending;
  } cases[] = {
      {"これでいいでしょうか？", "좋을까요?"},
      {"雨が降るでしょうか。", "까요?"},
      {"書いていますか。", "쓰고 있습니까?"},
      {"静かでしょうか。", "조용할까요?"},
  };
  for (const auto& c : cases) {
    const std::string korean = Translate(c.japanese).korean;
    EXPECT_TRUE(korean.ends_with(c.ending)) << c.japanese << " -> " << korean;
  }
}

// A word the dictionary lacks is kept as a word of its own and written in Hangul; the known
// words around it keep their translation and no character of it is left out.
TEST_F(PyrandOnDataFolder, UnknownKanaWordsAreTransliteratedNotDropped) {
  const struct {
    const char* japanese;
    const char* korean;
  } cases[] = {
      {"「こんにちは」と言いました。", "「안녕하세요」"},  // the quoted greeting stays
      {"ぽてちを食べた。", "포테치를 먹었다."},
      {"ちょっと待ってね。", "좀"},
  };
  for (const auto& c : cases) {
    const std::string korean = Translate(c.japanese).korean;
    EXPECT_NE(korean.find(c.korean), std::string::npos) << c.japanese << " -> " << korean;
  }
}

// Katakana no dictionary holds is written after the Korean loanword orthography, every sound
// kept (트 of "tr", a final ㅅ and ㄱ after a short vowel, ㅐ for a short "a"); 語 after a
// language's name is 어, not the counter 개.
TEST_F(PyrandOnDataFolder, UnknownLoanwordsFollowTheKoreanOrthography) {
  const struct {
    const char* japanese;
    const char* korean;
  } cases[] = {
      {"テトゥン語", "테툰"},
      {"テトゥン語を話します。", "테툰어를"},
      {"ウィジェット", "위젯"},
      {"トランザクションをコミットします。", "트랜잭션"},
      {"トランザクションをコミットします。", "커밋"},
      {"ウィジェットを追加してください。", "위젯을"},
  };
  for (const auto& c : cases) {
    const std::string korean = Translate(c.japanese).korean;
    EXPECT_NE(korean.find(c.korean), std::string::npos) << c.japanese << " -> " << korean;
  }
}

// Korean counts natively before most counters and sets nouns side by side where Japanese joins
// them with の; digits, hours past twelve, many people, a country and a measure keep their forms.
TEST_F(PyrandOnDataFolder, CountsAndNounPairsAsKoreanWritesThem) {
  ExpectTranslations({
      {"本を三冊読みました。", "책을 세 권 읽었습니다."},
      {"十二時に寝ます。", "열두 시에 잡니다."},
      {"十三時に寝ます。", "13시에 잡니다."},
      {"私は二十五歳です。", "저는 스물다섯 살입니다."},
      {"鉛筆を二十本買いました。", "연필을 스무 개 샀습니다."},
      {"毎日八時間寝ます。", "매일 여덟 시간 잡니다."},  // the counter 時間, not the noun
      {"学生は全部で四十人です。", "학생은 모두 40명입니다."},
      {"3個のファイル", "3개의 파일"},
      {"二番目の駅", "두 번째 역"},
      {"5つのファイル", "다섯 개의 파일"},
      {"10ページ目を印刷します。", "10페이지째를 인쇄합니다."},
      {"二年前に結婚しました。", "2년 전에 결혼했습니다."},
      {"七月に行きます。", "칠월에 갑니다."},
      {"このシャツは三千円です。", "이 셔츠는 3,000엔입니다."},
      {"入場料は五百円です。", "입장료는 500엔입니다."},
      {"二千二十四年に卒業しました。", "2024년에 졸업했습니다."},
      {"机の上に本があります。", "책상 위에 책이 있습니다."},
      {"セキュリティの設定", "보안 설정"},
      {"韓国の首都", "한국의 수도"},
      {"同じ名前のファイル", "같은 이름의 파일"},
      {"翻訳の質", "번역의 질"},
  });
}

// A dash before a number after a particle is the number's minus sign, set apart like the number;
// 目 after a counter makes it an ordinal and is kept (째, 번째), joined to the noun after it
// without 의. The long-vowel mark and 目 as a noun read as before.
TEST_F(PyrandOnDataFolder, SignedNumbersAndOrdinalsKeepEveryWord) {
  ExpectTranslations({
      {"資料は－3ページ目です。", "자료는 －3페이지째입니다."},
      {"資料は−3ページ目です。", "자료는 －3페이지째입니다."},
      {"気温は-3度です。", "기온은 -3도입니다."},
      {"気温は －3度です。", "기온은 －3도입니다."},
      {"値は-3.5です。", "값은 -3.5입니다."},
      {"資料は3ページ目です。", "자료는 3페이지째입니다."},
      {"3番目の人です。", "3번째 사람입니다."},
      {"2回目です。", "2회째입니다."},
      {"3日目に来た。", "3일째에 왔다."},
      {"12行目にエラーがあります。", "12행째에 오류가 있습니다."},
      // の after any ordinal is left out like after 번째; after a plain counter it stays
      {"3枚目の写真です。", "3장째 사진입니다."},
      {"3日目の朝", "3일째 아침"},
      {"3枚の写真です。", "3장의 사진입니다."},
      {"コーヒーを飲む。", "커피를 마신다."},
      {"コ－ヒ－を飲む。", "커피를 마신다."},
      {"目が痛い。", "눈이 아프다."},
  });
}

// Particles by what they mark: で of a means is (으)로 and of a place 에서; へ before a verb of
// going is 에; から after a person 에게서 and after a time 부터; 度 of a temperature is 도, of a
// count 번; a word of time as an adverbial takes 에, one that points from today none; a Latin
// name is a word apart from the noun after it, not from a suffix.
TEST_F(PyrandOnDataFolder, ParticlesAndBlanksFollowWhatTheyMark) {
  ExpectTranslations({
      {"バスで学校に行きます。", "버스로 학교에 갑니다."},
      {"駅で友達を待ちます。", "역에서 친구를 기다립니다."},
      {"UTF-8で保存します。", "UTF-8로 저장합니다."},
      // a katakana noun takes する as 하다, with no blank, known to the lexicon or not
      {"トランザクションをコミットしました。", "트랜잭션을 커밋했습니다."},
      {"テストしました。", "테스트했습니다."},
      {"データをバックアップします。", "데이터를 백업합니다."},
      // で after a limit is (으)로; に between a noun of action and なる joins the noun to 되다,
      // except where なる is "to be of use"
      {"8文字以上で入力してください。", "8자 이상으로 입력해 주세요."},
      {"100円以下で買えます。", "100엔 이하로 살 수 있습니다."},
      {"中止になった。", "중지되었다."},
      {"会議は延期になりました。", "회의는 연기되었습니다."},
      {"この本は勉強になります。", "이 책은 공부가 됩니다."},
      {"海へ行きます。", "바다에 갑니다."},
      {"友達から電話が来ました。", "친구에게서 전화가 왔습니다."},
      {"駅から家まで歩きます。", "역에서 집까지 걷습니다."},
      {"夏休みは七月から始まります。", "여름 방학은 칠월부터 시작됩니다."},
      {"気温は30度です。", "기온은 30도입니다."},
      {"三度行きました。", "세 번 갔습니다."},
      {"気温は三十度です。", "기온은 30도입니다."},  // a temperature in Sino-Korean, times natively
      {"三度目です。", "세 번째입니다."},
      {"三時から会議です。", "세 시부터 회의입니다."},
      {"こちらへどうぞ。", "이쪽으로 오세요."},
      {"先週、京都に行きました。", "지난주에 교토에 갔습니다."},
      {"今日、学校に行きます。", "오늘 학교에 갑니다."},
      {"毎年、夏に海へ行きます。", "매년 여름에 바다에 갑니다."},
      {"IPアドレスを確認してください。", "IP 주소를 확인해 주세요."},
      {"Linux版をダウンロード", "Linux판을 다운로드"},
      // に of the way one turns and of what one rides; ほど after a noun compares with it
      {"次の角を右に曲がります。", "다음 모퉁이를 오른쪽으로 돕니다."},
      {"馬に乗りました。", "말을 탔습니다."},
      {"駅に着きました。", "역에 도착했습니다."},
      {"弟は兄ほど忙しくない。", "남동생은 형만큼 바쁘지 않다."},
      {"DLLを開きます。", "DLL을 엽니다."},
      {"DVDを開きます。", "DVD를 엽니다."},
      {"ここで待ちます。", "여기서 기다립니다."},
      {"日本へ旅行に行きます。", "일본으로 여행을 갑니다."},
      {"野菜でスープを作ります。", "채소로 수프를 만듭니다."},
      {"どんな音楽が好きですか。", "어떤 음악을 좋아합니까?"},
      // a date beside the time of day; a day in kanji after a month in kanji in words
      {"3月10日の夜に会います。", "3월 10일 밤에 만납니다."},
      {"十二月二十五日に会います。", "십이월 이십오일에 만납니다."},
      {"五日に会います。", "5일에 만납니다."},
  });
}

// A work that comes to an end after its subject in が is said with 되다, with an object it is
// done (하다); states and results are said as Korean says them.
TEST_F(PyrandOnDataFolder, EndsAndStatesAsKoreanSaysThem) {
  ExpectTranslations({
      {"処理が完了しました。", "처리가 완료되었습니다."},
      {"処理を完了しました。", "처리를 완료했습니다."},
      {"印刷が終了しました。", "인쇄가 종료되었습니다."},
      // ている that is no progress: a state, what an event left, what has not happened yet.
      {"メモリが不足しています。", "메모리가 부족합니다."},
      {"メモリが不足していました。", "메모리가 부족했습니다."},
      {"彼女は結婚しています。", "그녀는 결혼했습니다."},
      {"彼女はまだ来ていない。", "그녀는 아직 오지 않았다."},
      {"今、ご飯を食べています。", "지금 밥을 먹고 있습니다."},
      // 開けません of a program is the potential of 開く; 窓を開けないで stays a request.
      {"辞書を開けません。", "사전을 열 수 없습니다."},
      {"窓を開けないでください。", "창문을 열지 마세요."},
  });
}

// ている of a verb that names a state or a lasting change, the humble ております, conditions and
// plain ends of adjectives and adjectival nouns, how a thing looks and what it is in spite of,
// and で of a tool, a part of the body or a cause; beside each, the usual reading where it stays.
TEST_F(PyrandOnDataFolder, StatesConditionsAndMeansAsKoreanSaysThem) {
  ExpectTranslations({
      {"私は疲れています。", "저는 피곤합니다."},
      {"彼は疲れているようです。", "그는 피곤한 것 같습니다."},
      {"娘は母に似ています。", "딸은 어머니를 닮았습니다."},
      {"似ている人", "닮은 사람"},
      {"彼は少し太っています。", "그는 조금 살쪘습니다."},
      {"今食べている。", "지금 먹고 있다."},
      {"父が待っております。", "아버지가 기다리고 있습니다."},
      {"私はそう申しております。", "저는 그렇게 말씀드리고 있습니다."},
      {"時間がないなら、明日にしましょう。", "시간이 없다면 내일로 합시다."},
      {"高いなら、買いません。", "비싸다면 사지 않겠습니다."},
      {"日本へ行くなら、京都がいいです。", "일본에 간다면 교토가 좋습니다."},
      {"熱があるなら、休んだほうがいいです。", "열이 있다면 쉬는 편이 좋습니다."},
      {"それはだめだ。", "그것은 안 된다."},
      {"それはだめです。", "그것은 안 됩니다."},
      {"静かなのに、眠れない。", "조용한데도 잘 수 없다."},
      {"おいしそうなりんごですね。", "맛있어 보이는 사과군요."},
      {"楽しそうに話しています。", "즐거운 듯이 말하고 있습니다."},
      {"雨が降りそうです。", "비가 내릴 것 같습니다."},
      {"ナイフで刺した。", "칼로 찔렀다."},
      {"はさみで紙を切ります。", "가위로 종이를 자릅니다."},
      {"箸でご飯を食べます。", "젓가락으로 밥을 먹습니다."},
      {"手で書きました。", "손으로 썼습니다."},
      {"駅で待ちます。", "역에서 기다립니다."},
      {"家で休みます。", "집에서 쉽니다."},
      {"試合は雨で中止された。", "시합은 비로 중지되었다."},
      {"病気で学校を休みました。", "병으로 학교를 쉬었습니다."},
      {"事故で電車が遅れた。", "사고로 전철이 늦었다."},
  });
}

// 出す of a beginning after a verb's stem, the favour of てもらう and ていただく said from the
// giver's side (주시다 for one Korean honours), the negation of an adjective Korean says with a
// verb of the state reached; beside each, a sentence where the usual reading stays.
TEST_F(PyrandOnDataFolder, BeginningsFavoursAndStatesReached) {
  ExpectTranslations({
      {"雨が降り出した。", "비가 내리기 시작했다."},
      {"子供が泣き出しました。", "아이가 울기 시작했습니다."},
      {"箱から本を取り出した。", "상자에서 책을 꺼냈다."},
      {"電車を降りた。", "전철을 내렸다."},
      {"友達に本を買ってもらった。", "친구가 책을 사 주었다."},
      {"母に手伝ってもらいました。", "어머니가 도와 주었습니다."},
      {"先生に教えてもらいました。", "선생님이 가르쳐 주셨습니다."},
      {"先生に教えていただきました。", "선생님이 가르쳐 주셨습니다."},
      {"先生に手伝っていただけますか。", "선생님이 도와 주시겠습니까?"},
      {"説明させていただきました。", "설명했습니다."},
      {"友達に本をもらった。", "친구에게 책을 받았다."},
      {"手伝ってもらえますか。", "도와 주시겠습니까?"},
      {"この本は古くない。", "이 책은 오래되지 않다."},
      {"古くないです。", "오래되지 않습니다."},
      {"古くて、安い。", "오래되고 싸다."},
      {"この本は古い。", "이 책은 오래되었다."},
      {"古い本", "오래된 책"},
      {"今日は寒くないです。", "오늘은 춥지 않습니다."},
  });
}

// られ of a one-row verb after the agent's に is the passive, elsewhere the potential; the
// causative passive させられる is what one came to do, or with its agent what that one made one do.
TEST_F(PyrandOnDataFolder, PassivesAndCausativePassivesWithTheirAgent) {
  ExpectTranslations({
      {"弟に食べられた。", "남동생에게 먹혔다."},
      {"ケーキを弟に食べられました。", "케이크가 남동생에게 먹혔습니다."},
      {"犬に食べられた。", "개에게 먹혔다."},
      {"この魚は食べられる。", "이 생선은 먹을 수 있다."},
      {"このきのこは食べられません。", "이 버섯은 먹을 수 없습니다."},
      {"辞めさせられた。", "그만두게 되었다."},
      {"会社を辞めさせられました。", "회사를 그만두게 되었습니다."},
      {"野菜を食べさせられた。", "채소를 먹게 되었다."},
      {"母に野菜を食べさせられました。", "어머니가 시켜서 채소를 먹었습니다."},
      {"子供に野菜を食べさせます。", "아이에게 채소를 먹게 합니다."},
      {"人に見られた。", "사람에게 보였다."},
      {"ここから海が見られます。", "여기에서 바다를 볼 수 있습니다."},
      {"彼女に捨てられた。", "그녀에게 버려졌다."},
      {"ゴミは捨てられません。", "쓰레기는 버릴 수 없습니다."},
      {"子供が犬に追いかけられた。", "아이가 개에게 쫓겼다."},
      {"彼は警察に捕まえられた。", "그는 경찰에게 잡혔다."},
      // before ている no potential: the state the passive left
      {"壁に絵が掛けられている。", "벽에 그림이 걸려 있다."},
      {"電話を掛けられない。", "전화를 걸 수 없다."},
      {"本は机の上に置かれていた。", "책은 책상 위에 놓여 있었다."},
      {"窓が割られていた。", "창문이 깨져 있었다."},
  });
}

// と of a condition before a main clause in the past is what happened next (-자), before the
// present it stays -면; いる after its subject in its plain and polite past, which a kana
// adjective stem or いま cut off.
TEST_F(PyrandOnDataFolder, WhatHappenedNextAndWhoWasThere) {
  ExpectTranslations({
      {"駅に着くと、電話した。", "역에 도착하자 전화했다."},
      {"駅に着くと、電話しました。", "역에 도착하자 전화했습니다."},
      {"窓を開けると、寒かった。", "창문을 열자 추웠다."},
      {"駅に着くと、電話します。", "역에 도착하면 전화합니다."},
      {"春になると、桜が咲きます。", "봄이 되면 벚꽃이 핍니다."},
      {"彼は行くと言った。", "그는 간다고 말했다."},
      {"猫がいた。", "고양이가 있었다."},
      {"ドアを開けると、猫がいた。", "문을 열자 고양이가 있었다."},
      {"先生がいました。", "선생님이 있었습니다."},
      {"今、勉強していました。", "지금 공부하고 있었습니다."},
      {"足がいたい。", "발이 아프다."},
  });
}

// てある of what a deed left: the state of the thing, said with the verb of that state (걸려 있다,
// 놓여 있다); the verb's usual reading elsewhere.
TEST_F(PyrandOnDataFolder, StatesLeftByADeed) {
  ExpectTranslations({
      {"壁に絵がかけてあります。", "벽에 그림이 걸려 있습니다."},
      {"机の上に本が置いてあります。", "책상 위에 책이 놓여 있습니다."},
      {"ドアに名前が書いてあります。", "문에 이름이 써 있습니다."},
      {"壁に絵を掛けました。", "벽에 그림을 걸었습니다."},
      {"本を机に置きました。", "책을 책상에 두었습니다."},
      {"眼鏡をかけています。", "안경을 쓰고 있습니다."},
  });
}

// Passives and causatives Korean says with a verb of their own, a beginning of a verb whose
// continuative is also a noun, time one has free and its negation, a voice that reaches, くれる
// of a question and of a verb whose Korean ends in 주다, and before it happens (ないうちに);
// beside each, a sentence where the usual reading stays.
TEST_F(PyrandOnDataFolder, VoicesBeginningsAndFavoursOfEverydayVerbs) {
  ExpectTranslations({
      {"待たされました。", "기다리게 되었습니다."},
      {"待たせました。", "기다리게 했습니다."},
      {"待ちました。", "기다렸습니다."},
      {"子供に笑われた。", "아이에게 비웃음을 당했다."},
      {"みんなが笑った。", "모두가 웃었다."},
      {"足でボールを蹴った。", "발로 볼을 찼다."},
      {"笑い出しました。", "웃기 시작했습니다."},
      {"笑いが止まらない。", "웃음이 멈추지 않는다."},
      {"時間が空いています。", "시간이 있습니다."},
      {"明日は時間が空いていますか。", "내일은 시간이 있습니까?"},
      {"時間が空いていません。", "시간이 없습니다."},
      {"席が空いています。", "자리가 비어 있습니다."},
      {"お腹が空いていません。", "배가 고프지 않습니다."},
      {"お腹が空いていなかった。", "배가 고프지 않았다."},
      {"声が届かない。", "목소리가 닿지 않는다."},
      {"荷物が届いた。", "짐이 도착했다."},
      {"見せてくれる？", "보여 줄래?"},
      {"教えてくれる？", "가르쳐 줄래?"},
      {"見せてくれます。", "보여 줍니다."},
      {"見せてくれた。", "보여 주었다."},
      {"冷めないうちに食べてください。", "식기 전에 먹어 주세요."},
      {"冷めない。", "식지 않는다."},
      {"手順を説明します。", "절차를 설명합니다."},
      {"左手を上げてください。", "왼손을 올려 주세요."},
      {"手を洗います。", "손을 씻습니다."},
  });
}

// 要る is what one needs, said with the Korean adjective 필요하다 and negated as an adjective is,
// as a verb Korean says with an adjective is (고프지 않다); いる of being stays 있다.
TEST_F(PyrandOnDataFolder, WhatOneNeedsAndWhatIsThere) {
  ExpectTranslations({
      {"袋はいりません。", "봉지는 필요하지 않습니다."},
      {"お金がいります。", "돈이 필요합니다."},
      {"お金が要る。", "돈이 필요하다."},
      {"いらない物を捨てた。", "필요하지 않은 물건을 버렸다."},
      {"家にいます。", "집에 있습니다."},
      {"猫がいる。", "고양이가 있다."},
      {"お腹が空かない。", "배가 고프지 않다."},
      {"お腹が空いた人", "배가 고픈 사람"},
  });
}

// What one likes or does well, in が before 好き, 嫌い or 上手, is the object of the Korean verb
// in every form, before a noun its present, and becoming so is its 게 되다; a pronoun before
// a noun stays the one who likes.
TEST_F(PyrandOnDataFolder, WhatOneLikesIsTheObjectOfTheVerb) {
  ExpectTranslations({
      {"猫が好きな人", "고양이를 좋아하는 사람"},
      {"私が好きな色", "제가 좋아하는 색"},
      {"好きなのは犬です。", "좋아하는 것은 개입니다."},
      {"静かな部屋", "조용한 방"},
      {"犬が好きですか。", "개를 좋아합니까?"},
      {"犬が好きでした。", "개를 좋아했습니다."},
      {"犬が嫌いですか。", "개를 싫어합니까?"},
      {"犬が好きではありません。", "개를 좋아하지 않습니다."},
      {"料理が上手ですか。", "요리를 잘합니까?"},
      {"犬が好きになった。", "개를 좋아하게 되었다."},
      {"私は猫が好きです。", "저는 고양이를 좋아합니다."},
      {"静かになりました。", "조용해졌습니다."},
  });
}

// 遅い of a machine or a line is 느리다, before it or after it; of what comes it stays 늦다.
TEST_F(PyrandOnDataFolder, SlowMachinesAndLateTrains) {
  ExpectTranslations({
      {"このパソコンは遅い。", "이 컴퓨터는 느리다."},
      {"インターネットがとても遅いです。", "인터넷이 아주 느립니다."},
      {"遅いパソコン", "느린 컴퓨터"},
      {"このパソコンは遅くない。", "이 컴퓨터는 느리지 않다."},
      {"電車が遅い。", "전철이 늦다."},
      {"返事が遅い。", "대답이 늦다."},
      {"遅い時間", "늦은 시간"},
  });
}

// 一度 of a temperature is one degree; elsewhere it stays once.
TEST_F(PyrandOnDataFolder, OneDegreeAndOnce) {
  ExpectTranslations({
      {"気温が一度下がった。", "기온이 1도 내려갔다."},
      {"温度が一度高い。", "온도가 1도 높다."},
      {"気温が三度上がった。", "기온이 3도 올라갔다."},
      {"もう一度お願いします。", "한 번 더 부탁합니다."},
      {"一度行ってみたい。", "한 번 가 보고 싶다."},
  });
}

// Words of everyday sentences that came out garbled or word for word: ため of a cause or a
// purpose, a number before its counter, 〜やすい and 〜にくい as they conjugate on, the
// prospective before 予定 and the comparison より after a verb, 知らない as 모르다, the humble
// させていただく, hunger and a cold as Korean says them, an adverb before です, a five-row verb
// whose inflection follows where a one-row verb of the same stem would leave it bare.
TEST_F(PyrandOnDataFolder, EverydayWordsAsKoreanSaysThem) {
  ExpectTranslations({
      {"雨のため、電車が遅れました。", "비 때문에, 전철이 늦었습니다."},
      {"健康のために毎日走ります。", "건강을 위해 매일 달립니다."},
      {"そのため、保存できません。", "그 때문에, 저장할 수 없습니다."},
      {"忙しいため、行けません。", "바쁘기 때문에 갈 수 없습니다."},
      {"パスワードが正しくないため、ログインできません。", "암호가 올바르지 않기 때문에 로그인할 수 없습니다."},
      {"一時間待ちました。", "한 시간 기다렸습니다."},
      {"三時間かかりました。", "세 시간 걸렸습니다."},
      {"一時ファイルを削除します。", "임시 파일을 삭제합니다."},
      {"十分です。", "충분합니다."},
      {"道が滑りやすくなります。", "길이 미끄러지기 쉬워집니다."},
      {"この本は読みやすいです。", "이 책은 읽기 쉽습니다."},
      {"明日、公園を散歩する予定です。", "내일 공원을 산책할 예정입니다."},
      {"思ったより簡単でした。", "생각보다 간단했습니다."},
      {"行くより電話したほうがいいです。", "가는 것보다 전화하는 편이 좋습니다."},
      {"私は知らない。", "나는 모른다."},
      {"その人を知らないです。", "그 사람을 모릅니다."},
      {"知らなくて困りました。", "몰라서 곤란했습니다."},
      {"分からないことがあれば聞いてください。", "모르는 것이 있으면 들어 주세요."},
      {"説明させていただきます。", "설명하겠습니다."},
      {"説明させていただきました。", "설명했습니다."},
      {"考えさせていただけますか。", "생각하게 해 주시겠습니까?"},
      {"お腹が空く。", "배가 고프다."},
      {"お腹が空いています。", "배가 고픕니다."},
      {"お腹が空いている人。", "배가 고픈 사람."},
      {"風邪をひいたので、薬を飲みました。", "감기에 걸렸기 때문에 약을 먹었습니다."},
      {"ゆっくりです。", "천천히입니다."},
      {"ゴミを出してください。", "쓰레기를 내 주세요."},
      {"荷物を預かってもらえますか。", "짐을 맡아 주시겠습니까?"},
      {"もう一杯ください。", "한 잔 더 주세요."},
      {"もう一つ質問があります。", "하나 더 질문이 있습니다."},
      {"プラグインをインストールしてください。", "플러그인을 설치해 주세요."},
  });
}

// Words whose Korean depends on the words beside them, each beside a row that keeps the other
// reading: a place after の (앞) against a time (전), a saying that holds its object taking the
// noun before it as that object, fire that catches against a light that comes on, forgetting to
// do something, kana sugar as the kanji, a 주다 verb ending the sentence, a number range after
// a particle.
TEST_F(PyrandOnDataFolder, PlacesSayingsAndAuxiliariesByTheWordsBeside) {
  ExpectTranslations({
      {"ドアの前に立ちました。", "문 앞에 섰습니다."},
      {"駅の先に銀行があります。", "역 앞에 은행이 있습니다."},
      {"食事の前に手を洗います。", "식사 전에 손을 씻습니다."},
      {"三日前に来ました。", "3일 전에 왔습니다."},
      {"前に会いました。", "전에 만났습니다."},
      {"先に行ってください。", "먼저 가 주세요."},
      {"子供の面倒を見る。", "아이를 돌본다."},
      {"パソコンの電源を入れる。", "컴퓨터의 전원을 켠다."},
      {"腹", "배"},
      {"腹が空いた。", "배가 고팠다."},
      {"お腹が空いた。", "배가 고팠다."},
      {"腹が立つ。", "화가 난다."},
      {"火が付いた。", "불이 붙었다."},
      {"電気が付いた。", "불이 켜졌다."},
      {"鏡を見ました。", "거울을 봤습니다."},
      {"眼鏡をかけます。", "안경을 씁니다."},
      {"鍵をかけ忘れた。", "열쇠를 잠그는 것을 잊었다."},
      {"電話をかけ忘れました。", "전화를 거는 것을 잊었습니다."},
      {"鍵をかけ忘れたかもしれない。", "열쇠를 잠그는 것을 잊었을지도 모른다."},
      {"鍵を忘れた。", "열쇠를 잊었다."},
      {"さとうをかけます。", "설탕을 뿌립니다."},
      {"砂糖をかけます。", "설탕을 뿌립니다."},
      {"見せて。", "보여 줘."},
      {"貸して。", "빌려 줘."},
      {"見せてくれた。", "보여 주었다."},
      {"見せてください。", "보여 주세요."},
      {"範囲は1-3です。", "범위는 1-3입니다."},
      {"ページは1/3です。", "페이지는 1/3입니다."},
      {"第1-3章を読みます。", "제1-3장을 읽습니다."},
  });
}

// Words of home, shop, station, weather and work whose Korean is a word or saying of its own,
// each beside a row that keeps the word's usual reading: 洗濯物 빨래, レジ 계산대, 乗り換え 환승,
// 雪が積もる 쌓이다, 道に迷う 길을 잃다, 持って行く 가져가다, 電気を消す 불을 끄다, 出張に行く
// 출장을 가다, おきに 마다 after a counter, 曇り 흐림, 休みを取る 휴가를 내다; a one-kanji
// noun after a predicate is a word of its own (입력한 값이).
TEST_F(PyrandOnDataFolder, EverydayWordsOfHomeShopStationAndWork) {
  ExpectTranslations({
      {"洗濯物を干しました。", "빨래를 말렸습니다."},
      {"洗濯をしました。", "빨래를 했습니다."},
      {"レジはどこですか。", "계산대는 어디입니까?"},
      {"試着してもいいですか。", "입어 봐도 됩니까?"},
      {"乗り換えはどこでしますか。", "환승은 어디에서 합니까?"},
      {"電車を乗り換えます。", "전철을 갈아탑니다."},
      {"終電に乗りました。", "막차를 탔습니다."},
      {"雪が積もりました。", "눈이 쌓였습니다."},
      {"荷物を積みました。", "짐을 실었습니다."},
      {"道に迷ってしまいました。", "길을 잃어 버렸습니다."},
      {"迷いました。", "망설였습니다."},
      {"傘を持って行きます。", "우산을 가져갑니다."},
      {"お金を持っています。", "돈을 가지고 있습니다."},
      {"部屋の電気を消してください。", "방의 불을 꺼 주세요."},
      {"テレビを消してください。", "텔레비전을 꺼 주세요."},
      {"来週から出張に行きます。", "다음 주부터 출장을 갑니다."},
      {"会社に行きます。", "회사에 갑니다."},
      {"エアコンをつけてもいいですか。", "에어컨을 켜도 됩니까?"},
      {"名前をつけてください。", "이름을 붙여 주세요."},
      {"お風呂が沸きました。", "목욕물이 데워졌습니다."},
      {"お湯が沸きました。", "뜨거운 물이 끓었습니다."},
      {"試しに使ってみます。", "시험 삼아 써 봅니다."},
      {"バスは十分おきに来ます。", "버스는 10분마다 옵니다."},
      {"三時に起きます。", "세 시에 일어납니다."},
      {"明日は曇りです。", "내일은 흐림입니다."},
      {"空が曇りました。", "하늘이 흐렸습니다."},
      {"今日は休みを取りました。", "오늘은 휴가를 냈습니다."},
      {"明日は休みです。", "내일은 휴일입니다."},
      {"入力した値が正しくありません。", "입력한 값이 올바르지 않습니다."},
      {"これは日本語版です。", "이것은 일본어판입니다."},
  });
}

// Words of shops, stations and program messages the dictionary gave a word-for-word or no
// reading, each beside a row of the word it holds: この前の 지난번, 足りない 부족하다, 番線 번선
// after a number, 利用可能 이용 가능, 問い合わせる 문의하다, 混む 붐비다, 切符売り場 매표소,
// お持ちですか 가지고 계십니까, どうですか 어떻습니까.
TEST_F(PyrandOnDataFolder, ShopStationAndProgramWordsOfTheirOwn) {
  ExpectTranslations({
      {"この前の会議で決めました。", "지난번 회의에서 정했습니다."},
      {"駅の前の店で買いました。", "역 앞 가게에서 샀습니다."},
      {"お金が足りません。", "돈이 부족합니다."},
      {"お金が足りない。", "돈이 부족하다."},
      {"時間が足りなくて困った。", "시간이 부족해서 곤란했다."},
      {"三番線のホームはどこですか。", "3번선의 홈은 어디입니까?"},
      {"新しいバージョンが利用可能です。", "새 버전이 이용 가능합니다."},
      {"使用可能なメモリ", "사용 가능한 메모리"},
      {"可能です。", "가능합니다."},
      {"管理者に問い合わせてください。", "관리자에게 문의해 주세요."},
      {"問い合わせが多い。", "문의가 많다."},
      {"電車が混む。", "전철이 붐빈다."},
      {"切符売り場はあちらです。", "매표소는 저쪽입니다."},
      {"売り場はどこですか。", "매장은 어디입니까?"},
      {"ポイントカードはお持ちですか。", "포인트 카드는 가지고 계십니까?"},
      {"明日の天気はどうですか。", "내일 날씨는 어떻습니까?"},
      {"どうしますか。", "어떻게 합니까?"},
  });
}

// Verbs whose Korean follows their object, each beside a row with another object: tobacco is
// smoked (피우다) where breath is drawn in, a car stopped by its driver (세우다) where a machine
// stops (멈추다), money drawn (뽑다) where a load is taken down (내리다); the kana spelling of a
// verb (ぬれる) as its kanji; 空です of a container (비어 있습니다) where 空 is the sky.
TEST_F(PyrandOnDataFolder, VerbsThatFollowTheirObject) {
  ExpectTranslations({
      {"ここでたばこを吸わないでください。", "여기서 담배를 피우지 마세요."},
      {"タバコを吸いますか。", "담배를 피웁니까?"},
      {"息を吸う。", "숨을 들이쉰다."},
      {"機械を止めてください。", "기계를 멈추어 주세요."},
      {"ここに車を止めてはいけません。", "여기에 차를 세우면 안 됩니다."},
      {"荷物を下ろしました。", "짐을 내렸습니다."},
      {"駅のATMでお金を下ろしました。", "역의 ATM에서 돈을 뽑았습니다."},
      {"雨に濡れてしまいました。", "비에 젖어 버렸습니다."},
      {"道がぬれました。", "길이 젖었습니다."},
      {"空が青いです。", "하늘이 파랗습니다."},
      {"このフォルダは空です。", "이 폴더는 비어 있습니다."},
  });
}

// Words of shops, banks and trains, and the salt passed at the table (건네 주세요) beside the
// photo taken (찍어 주세요); お会計 is the bill (계산) where 会計 is accounting (회계); a train is
// taken with (으)로 (신칸센으로).
TEST_F(PyrandOnDataFolder, ShopBankAndTrainWords) {
  ExpectTranslations({
      {"塩を取ってください。", "소금을 건네 주세요."},
      {"写真を取ってください。", "사진을 찍어 주세요."},
      {"お会計をお願いします。", "계산을 부탁합니다."},
      {"会計の仕事", "회계 일"},
      {"コンビニで電池を買いました。", "편의점에서 건전지를 샀습니다."},
      {"銀行で口座を開きました。", "은행에서 계좌를 열었습니다."},
      {"洗面所で顔を洗いました。", "세면장에서 얼굴을 씻었습니다."},
      {"各駅停車に乗ってください。", "완행열차를 타 주세요."},
      {"席を譲りました。", "자리를 양보했습니다."},
      {"新幹線で大阪へ行きます。", "신칸센으로 오사카에 갑니다."},
      {"明日は有給を取ります。", "내일은 유급 휴가를 냅니다."},
  });
}

// The one of two that is more so: 더 after its subject, and after its object where the predicate
// takes one (겨울을 더 좋아합니다).
TEST_F(PyrandOnDataFolder, TheOneOfTwoThatIsMoreSo) {
  ExpectTranslations({
      {"こっちのほうが安いです。", "이쪽이 더 쌉니다."},
      {"バスより電車の方が速い。", "버스보다 전철이 더 빠르다."},
      {"私は夏より冬のほうが好きです。", "저는 여름보다 겨울을 더 좋아합니다."},
      {"行くより電話したほうがいいです。", "가는 것보다 전화하는 편이 좋습니다."},
  });
}

// Program messages and weather words with a Korean of their own: 空にする 비우다 where 空 is the
// sky, オフにする/オンにする 끄다/켜다, ロックする 잠그다 where ロック is the noun 잠금, 不明なエラー
// 알 수 없는 오류, お試しください 시도해 주세요; 聞く 묻다 of a person asked, 듣다 of music.
TEST_F(PyrandOnDataFolder, ProgramMessagesAndWeatherWords) {
  ExpectTranslations({
      {"ディスクがいっぱいです。", "디스크가 가득 찼습니다."},
      {"ごみ箱を空にしますか。", "휴지통을 비웁니까?"},
      {"空が青いです。", "하늘이 파랗습니다."},
      {"通知をオフにしました。", "알림을 껐습니다."},
      {"スイッチをオンにしてください。", "스위치를 켜 주세요."},
      {"画面をロックしました。", "화면을 잠갔습니다."},
      {"ロックを解除してください。", "잠금을 해제해 주세요."},
      {"不明なエラーが発生しました。", "알 수 없는 오류가 발생했습니다."},
      {"もう一度お試しください。", "한 번 더 시도해 주세요."},
      {"今日は晴れのち曇りです。", "오늘은 맑은 후 흐림입니다."},
      {"明日の朝は冷え込むでしょう。", "내일 아침은 추워질 것입니다."},
      {"先生に聞いてください。", "선생님에게 물어 주세요."},
      {"音楽を聞きます。", "음악을 듣습니다."},
      {"梅雨に入りました。", "장마가 시작되었습니다."},
      {"部屋に入りました。", "방에 들어갔습니다."},
      {"パンが焼けました。", "빵이 구워졌습니다."},
      {"サーバーが落ちました。", "서버가 다운되었습니다."},
      {"画面が固まりました。", "화면이 멈추었습니다."},
  });
}

// Passives Korean says with a verb of its own, the state an event left (어 있다), the
// intransitive reading after a subject, what the speaker means to do after a clause (겠), and a
// verb alone as a command's label.
TEST_F(PyrandOnDataFolder, VoicesStatesAndIntentionsAsKoreanSaysThem) {
  ExpectTranslations({
      {"財布を盗まれました。", "지갑을 도둑맞았습니다."},
      {"足を踏まれました。", "발을 밟혔습니다."},
      {"会議は来週開かれます。", "회의는 다음 주에 열립니다."},
      {"窓を開きます。", "창문을 엽니다."},
      {"ドアが開きます。", "문이 열립니다."},
      {"ドアが開いています。", "문이 열려 있습니다."},
      {"ファイルが壊れています。", "파일이 깨져 있습니다."},
      {"その手紙は英語で書かれていた。", "그 편지는 영어로 쓰여 있었다."},
      {"彼は皆に愛されている。", "그는 모두에게 사랑받고 있다."},  // an action going on
      // 겠 after a clause of condition, concession or reason; not after と, not with a subject
      // or topic of its own, not after a comma of time
      {"時間があれば、手伝います。", "시간이 있으면 돕겠습니다."},
      {"お金があっても、買いません。", "돈이 있어도 사지 않겠습니다."},
      {"春になると、桜が咲きます。", "봄이 되면 벚꽃이 핍니다."},
      {"雨が降っても、試合はあります。", "비가 와도 시합은 있습니다."},
      {"明日、行きます。", "내일 갑니다."},
      // a verb alone is a label; with its period it is a sentence
      {"開く", "열기"},
      {"閉じる", "닫기"},
      {"開く。", "연다."},
      // もう of what is now and of what has happened; 주다 said once; 新しい before a noun
      {"もう帰ります。", "이제 돌아갑니다."},
      {"もう帰りました。", "벌써 돌아갔습니다."},
      {"地図を見せてくれました。", "지도를 보여 주었습니다."},
      {"本を貸してください。", "책을 빌려 주세요."},
      {"新しい本を読みます。", "새 책을 읽습니다."},
      {"本は新しいです。", "책은 새롭습니다."},
  });
}

// Endings and modal patterns of everyday Japanese, each in the polite and the plain style: what
// seems and what is heard, duty and leave, experience and ability, purpose, reason and time,
// what is done for good, in advance, to try or for someone, decisions, passives and causatives.
TEST_F(PyrandOnDataFolder, EndingsAndModalPatternsInBothStyles) {
  const struct {
    const char* polite;
    const char* politeKorean;
    const char* plain;
    const char* plainKorean;
  } cases[] = {
      {"雨が降りそうです。", "비가 내릴 것 같습니다.", "雨が降りそうだ。", "비가 내릴 것 같다."},
      {"彼は来るようです。", "그는 오는 것 같습니다.", "彼は来るようだ。", "그는 오는 것 같다."},
      {"彼は来るらしいです。", "그는 오는 것 같습니다.", "彼は来るらしい。", "그는 오는 것 같다."},
      {"明日は雨が降るそうです。", "내일은 비가 온다고 합니다.", "明日は雨が降るそうだ。", "내일은 비가 온다고 한다."},
      {"彼は来るかもしれません。", "그는 올지도 모릅니다.", "彼は来るかもしれない。", "그는 올지도 모른다."},
      {"今、勉強しているはずです。", "지금 공부하고 있을 것입니다.", "今、勉強しているはずだ。", "지금 공부하고 있을 것이다."},
      {"高いわけではありません。", "비싼 것은 아닙니다.", "高いわけではない。", "비싼 것은 아니다."},
      {"日本へ行くつもりです。", "일본에 갈 생각입니다.", "日本へ行くつもりだ。", "일본에 갈 생각이다."},
      {"明日も来ると思います。", "내일도 온다고 생각합니다.", "明日も来ると思う。", "내일도 온다고 생각한다."},
      {"今日は行かなければなりません。", "오늘은 가야 합니다.", "今日は行かなければならない。", "오늘은 가야 한다."},
      {"ここに座ってもいいです。", "여기에 앉아도 됩니다.", "ここに座ってもいい。", "여기에 앉아도 된다."},
      {"ここで写真を撮ってはいけません。", "여기서 사진을 찍으면 안 됩니다.", "ここで写真を撮ってはいけない。", "여기서 사진을 찍으면 안 된다."},
      {"本を読んだほうがいいです。", "책을 읽는 편이 좋습니다.", "本を読んだほうがいい。", "책을 읽는 편이 좋다."},
      {"日本に行ったことがあります。", "일본에 간 적이 있습니다.", "日本に行ったことがある。", "일본에 간 적이 있다."},
      {"日本語を話すことができます。", "일본어를 할 수 있습니다.", "日本語を話すことができる。", "일본어를 할 수 있다."},
      {"水を飲みたいです。", "물을 마시고 싶습니다.", "水を飲みたい。", "물을 마시고 싶다."},
      {"一緒に行きましょう。", "같이 갑시다.", "一緒に行こう。", "같이 가자."},
      {"日本へ行くために勉強します。", "일본에 가기 위해 공부합니다.", "日本へ行くために勉強する。", "일본에 가기 위해 공부한다."},
      {"雨が降るので、行きません。", "비가 오기 때문에 가지 않습니다.", "雨が降るので、行かない。", "비가 오기 때문에 가지 않는다."},
      {"音楽を聞きながら勉強します。", "음악을 들으면서 공부합니다.", "音楽を聞きながら勉強する。", "음악을 들으면서 공부한다."},
      {"ご飯を食べてから出かけます。", "밥을 먹고 나서 나갑니다.", "ご飯を食べてから出かける。", "밥을 먹고 나서 나간다."},
      {"寝る前に歯を磨きます。", "자기 전에 이를 닦습니다.", "寝る前に歯を磨く。", "자기 전에 이를 닦는다."},
      {"窓を開けたまま寝ました。", "창문을 연 채 잤습니다.", "窓を開けたまま寝た。", "창문을 연 채 잤다."},
      {"映画を見たり、本を読んだりします。", "영화를 보거나 책을 읽거나 합니다.", "映画を見たり、本を読んだりする。", "영화를 보거나 책을 읽거나 한다."},
      {"雨が降っても行きます。", "비가 와도 갑니다.", "雨が降っても行く。", "비가 와도 간다."},
      {"安ければ買います。", "싸면 삽니다.", "安ければ買う。", "싸면 산다."},
      {"全部食べてしまいました。", "전부 먹어 버렸습니다.", "全部食べてしまった。", "전부 먹어 버렸다."},
      {"窓を開けておきます。", "창문을 열어 둡니다.", "窓を開けておく。", "창문을 열어 둔다."},
      {"この服を着てみます。", "이 옷을 입어 봅니다.", "この服を着てみる。", "이 옷을 입어 본다."},
      {"友達が手伝ってくれます。", "친구가 도와 줍니다.", "友達が手伝ってくれる。", "친구가 도와 준다."},
      {"毎日運動するようにします。", "매일 운동하도록 합니다.", "毎日運動するようにする。", "매일 운동하도록 한다."},
      {"宿題を忘れないようにします。", "숙제를 잊지 않도록 합니다.", "宿題を忘れないようにする。", "숙제를 잊지 않도록 한다."},
      {"日本に行くことにしました。", "일본에 가기로 했습니다.", "日本に行くことにした。", "일본에 가기로 했다."},
      {"日本語が話せるようになりました。", "일본어를 할 수 있게 되었습니다.", "日本語が話せるようになった。", "일본어를 할 수 있게 되었다."},
      {"来月、引っ越すことになりました。", "다음 달에 이사하게 되었습니다.", "来月、引っ越すことになった。", "다음 달에 이사하게 되었다."},
      {"財布を盗まれました。", "지갑을 도둑맞았습니다.", "財布を盗まれた。", "지갑을 도둑맞았다."},
      {"彼に本を読ませました。", "그에게 책을 읽게 했습니다.", "彼に本を読ませた。", "그에게 책을 읽게 했다."},
      {"雨が降り始めました。", "비가 내리기 시작했습니다.", "雨が降り始めた。", "비가 내리기 시작했다."},
      {"本を読み終わりました。", "책을 다 읽었습니다.", "本を読み終わった。", "책을 다 읽었다."},
      {"毎日日本語を勉強し続けます。", "매일 일본어를 계속 공부합니다.", "毎日日本語を勉強し続ける。", "매일 일본어를 계속 공부한다."},
      {"先生に褒められました。", "선생님에게 칭찬받았습니다.", "先生に褒められた。", "선생님에게 칭찬받았다."},
      {"漢字が読めます。", "한자를 읽을 수 있습니다.", "漢字が読める。", "한자를 읽을 수 있다."},
      {"明日は雨が降るでしょう。", "내일은 비가 올 것입니다.", "明日は雨が降るだろう。", "내일은 비가 올 것이다."},
      {"ドアが開いています。", "문이 열려 있습니다.", "ドアが開いている。", "문이 열려 있다."},
      {"薬を飲んだのに、治りません。", "약을 먹었는데 낫지 않습니다.", "薬を飲んだのに、治らない。", "약을 먹었는데 낫지 않는다."},
      {"会議に出なくてもいいです。", "회의에 나가지 않아도 됩니다.", "会議に出なくてもいい。", "회의에 나가지 않아도 된다."},
      {"彼が来るかどうか分かりません。", "그가 오는지 모르겠습니다.", "彼が来るかどうか分からない。", "그가 오는지 모른다."},
      {"行ってみたいです。", "가 보고 싶습니다.", "行ってみたい。", "가 보고 싶다."},
      {"友達に本を貸してあげました。", "친구에게 책을 빌려 주었습니다.", "友達に本を貸してあげた。", "친구에게 책을 빌려 주었다."},
      {"彼は忙しいようです。", "그는 바쁜 것 같습니다.", "彼は忙しいようだ。", "그는 바쁜 것 같다."},
      {"彼は学生です。", "그는 학생입니다.", "彼は学生だ。", "그는 학생이다."},
      {"今日は暑くないです。", "오늘은 덥지 않습니다.", "今日は暑くない。", "오늘은 덥지 않다."},
      {"ここは静かではありません。", "여기는 조용하지 않습니다.", "ここは静かではない。", "여기는 조용하지 않다."},
      {"もう少し待ってほしいです。", "조금 더 기다리기 바랍니다.", "もう少し待ってほしい。", "조금 더 기다리기 바란다."},
      {"本を読むのが好きです。", "책을 읽는 것을 좋아합니다.", "本を読むのが好きだ。", "책을 읽는 것을 좋아한다."},
      {"明日は休みだと聞きました。", "내일은 휴일이라고 들었습니다.", "明日は休みだと聞いた。", "내일은 휴일이라고 들었다."},
      {"彼女は歌が上手です。", "그녀는 노래를 잘합니다.", "彼女は歌が上手だ。", "그녀는 노래를 잘한다."},
      {"子供に野菜を食べさせます。", "아이에게 채소를 먹게 합니다.", "子供に野菜を食べさせる。", "아이에게 채소를 먹게 한다."},
      {"一度も見たことがありません。", "한 번도 본 적이 없습니다.", "一度も見たことがない。", "한 번도 본 적이 없다."},
      {"泳ぐことができません。", "헤엄칠 수 없습니다.", "泳ぐことができない。", "헤엄칠 수 없다."},
      {"日本語を勉強しています。", "일본어를 공부하고 있습니다.", "日本語を勉強している。", "일본어를 공부하고 있다."},
      {"彼は来ないと思います。", "그는 오지 않는다고 생각합니다.", "彼は来ないと思う。", "그는 오지 않는다고 생각한다."},
      {"まだ食べていません。", "아직 먹지 않았습니다.", "まだ食べていない。", "아직 먹지 않았다."},
      {"安くて、おいしいです。", "싸고 맛있습니다.", "安くて、おいしい。", "싸고 맛있다."},
      {"この漢字は書きにくいです。", "이 한자는 쓰기 어렵습니다.", "この漢字は書きにくい。", "이 한자는 쓰기 어렵다."},
      {"彼は医者になりました。", "그는 의사가 되었습니다.", "彼は医者になった。", "그는 의사가 되었다."},
      {"部屋をきれいにしました。", "방을 깨끗하게 했습니다.", "部屋をきれいにした。", "방을 깨끗하게 했다."},
      {"大きくなりました。", "커졌습니다.", "大きくなった。", "커졌다."},
      {"駅に着いたら電話します。", "역에 도착하면 전화합니다.", "駅に着いたら電話する。", "역에 도착하면 전화한다."},
      {"ドアに名前が書いてあります。", "문에 이름이 써 있습니다.", "ドアに名前が書いてある。", "문에 이름이 써 있다."},
      {"だんだん暖かくなってきました。", "점점 따뜻해지기 시작했습니다.", "だんだん暖かくなってきた。", "점점 따뜻해지기 시작했다."},
      {"朝ご飯を食べないで出かけました。", "아침밥을 먹지 않고 나갔습니다.", "朝ご飯を食べないで出かけた。", "아침밥을 먹지 않고 나갔다."},
      {"ちょっと待ってください。", "좀 기다려 주세요.", "ちょっと待って。", "좀 기다려."},
      {"もっと勉強すればよかったです。", "더 공부했으면 좋았을 것입니다.", "もっと勉強すればよかった。", "더 공부할걸 그랬다."},
      {"もう寝なければいけません。", "이제 자야 합니다.", "もう寝なければいけない。", "이제 자야 한다."},
      {"行かないほうがいいです。", "가지 않는 편이 좋습니다.", "行かないほうがいい。", "가지 않는 편이 좋다."},
      {"これは読みやすい本です。", "이것은 읽기 쉬운 책입니다.", "これは読みやすい本だ。", "이것은 읽기 쉬운 책이다."},
      {"手紙を書き終えました。", "편지를 다 썼습니다.", "手紙を書き終えた。", "편지를 다 썼다."},
      {"名前を呼ばれました。", "이름이 불렸습니다.", "名前を呼ばれた。", "이름이 불렸다."},
      {"このケーキはおいしそうです。", "이 케이크는 맛있어 보입니다.", "このケーキはおいしそうだ。", "이 케이크는 맛있어 보인다."},
      {"雨なのに、出かけました。", "비인데도 나갔습니다.", "雨なのに、出かけた。", "비인데도 나갔다."},
      {"電気がついています。", "불이 켜져 있습니다.", "電気がついている。", "불이 켜져 있다."},
      {"先生に説明してもらいました。", "선생님이 설명해 주셨습니다.", "先生に説明してもらった。", "선생님이 설명해 주셨다."},
      {"母に掃除をさせられました。", "어머니가 시켜서 청소를 했습니다.", "母に掃除をさせられた。", "어머니가 시켜서 청소를 했다."},
      {"駅に着くと、電話しました。", "역에 도착하자 전화했습니다.", "駅に着くと、電話した。", "역에 도착하자 전화했다."},
      {"壁に絵が掛けてあります。", "벽에 그림이 걸려 있습니다.", "壁に絵が掛けてある。", "벽에 그림이 걸려 있다."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.polite).korean, c.politeKorean) << c.polite;
    EXPECT_EQ(Translate(c.plain).korean, c.plainKorean) << c.plain;
  }
}

// The readings of everyday verbs that a selection rule ties to the object, subject or place
// beside them, each followed by a sentence of the same verb where no rule applies and the
// usual reading stays (患者を見る 진찰하다, テレビを見る 보다).
TEST_F(PyrandOnDataFolder, VerbReadingsTiedToTheWordsBeside) {
  ExpectTranslations({
      {"医者が患者を見ます。", "의사가 환자를 진찰합니다."},
      {"テレビを見ます。", "텔레비전을 봅니다."},
      {"本を開いてください。", "책을 펴 주세요."},
      {"ドアが開きました。", "문이 열렸습니다."},
      {"ファイルを開きます。", "파일을 엽니다."},
      {"ドアを押してください。", "문을 밀어 주세요."},
      {"ボタンを押してください。", "버튼을 눌러 주세요."},
      {"傘を忘れました。", "우산을 두고 왔습니다."},
      {"名前を忘れました。", "이름을 잊었습니다."},
      {"目を開けてください。", "눈을 떠 주세요."},
      {"窓を開けてください。", "창문을 열어 주세요."},
      {"本を閉じてください。", "책을 덮어 주세요."},
      {"ファイルを閉じます。", "파일을 닫습니다."},
      {"疑いが晴れました。", "의심이 풀렸습니다."},
      {"空が晴れました。", "하늘이 갰습니다."},
      {"鍵を閉めましたか。", "열쇠를 잠갔습니까?"},
      {"ドアを閉めてください。", "문을 닫아 주세요."},
      {"箱を出しました。", "상자를 꺼냈습니다."},
      {"答えを出しました。", "답을 냈습니다."},
      {"熱が出ました。", "열이 났습니다."},
      {"部屋を出ました。", "방을 나갔습니다."},
      {"時間が空きました。", "시간이 났습니다."},
      {"連絡が入りました。", "연락이 들어왔습니다."},
      {"部屋に入りました。", "방에 들어갔습니다."},
      {"ほこりを払いました。", "먼지를 털었습니다."},
      {"お金を払いました。", "돈을 지불했습니다."},
      {"値段が上がりました。", "가격이 올랐습니다."},
      {"雨が上がりました。", "비가 그쳤습니다."},
      {"階段を上がりました。", "계단을 올라갔습니다."},
      {"車が止まりました。", "차가 섰습니다."},
      {"時計が止まりました。", "시계가 멈추었습니다."},
      {"日が落ちました。", "해가 졌습니다."},
      {"コップが落ちました。", "컵이 떨어졌습니다."},
      {"声を上げました。", "목소리를 높였습니다."},
      {"値段を上げました。", "가격을 올렸습니다."},
      {"機械が動きません。", "기계가 작동하지 않습니다."},
      {"手が動きません。", "손이 움직이지 않습니다."},
      {"楽しい時間を過ごしました。", "즐거운 시간을 보냈습니다."},
      {"休みを家で過ごしました。", "휴일을 집에서 지냈습니다."},
      {"辞書で調べました。", "사전에서 찾아봤습니다."},
      {"インターネットで調べました。", "인터넷에서 조사했습니다."},
      {"目が合いました。", "눈이 마주쳤습니다."},
      {"サイズが合いません。", "크기가 맞지 않습니다."},
      {"私が面倒を見ます。", "제가 돌봅니다."},
      {"気をつけます。", "조심합니다."},
  });
}

// 高い by what it speaks of (a price, a person's height, what stands high), and が of the object
// of a potential, a wish or 分かる as (을)를 while a person before it stays the subject.
TEST_F(PyrandOnDataFolder, ReadingsAndParticlesByTheirContext) {
  ExpectTranslations({
      {"この店は高い。", "이 가게는 비싸다."},
      {"高いけれど、買いました。", "비싸지만 샀습니다."},
      {"あの人は背が高い。", "저 사람은 키가 크다."},
      {"山が高いです。", "산이 높습니다."},
      {"漢字が読めない。", "한자를 읽을 수 없다."},
      {"水が飲みたいです。", "물을 마시고 싶습니다."},
      {"日本語が分かります。", "일본어를 압니다."},
      {"子供が泳げます。", "아이가 헤엄칠 수 있습니다."},
      {"時間がありません。", "시간이 없습니다."},
  });
}

// One word of the position map: its Shift_JIS span in the source and its span in the output.
struct MapRecord {
  int start = 0, length = 0, target = 0, outLength = 0;
};

std::vector<MapRecord> MapRecords(const std::string& positionMap) {
  std::vector<MapRecord> records;
  for (std::size_t at = 0; at < positionMap.size();) {
    MapRecord r;
    if (std::sscanf(positionMap.c_str() + at, "%d,%d^%d,%d#", &r.start, &r.length, &r.target,
                    &r.outLength) == 4)
      records.push_back(r);
    const std::size_t next = positionMap.find('#', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return records;
}

// The source (UTF-8) with "|" at each boundary of the words of the position map.
std::string MarkedCuts(const std::string& utf8, const std::string& positionMap) {
  const std::string sjis = plat::Utf8ToSjis(utf8);
  std::set<int> cuts;
  for (const MapRecord& r : MapRecords(positionMap)) {
    cuts.insert(r.start);
    cuts.insert(r.start + r.length);
  }
  std::string marked;
  std::size_t from = 0;
  for (int b : cuts) {
    if (b <= 0 || b >= static_cast<int>(sjis.size())) continue;
    marked += sjis.substr(from, static_cast<std::size_t>(b) - from) + "|";
    from = static_cast<std::size_t>(b);
  }
  return plat::SjisToUtf8(marked + sjis.substr(from));
}

// Where the words of a sentence begin and end: kana words that begin with a particle's kana
// stay whole unless the particle and the word after it reach further, words read first stay
// whole before a piece without entry, and a kanji without entry is one word with the kanji
// after it.
TEST_F(PyrandOnDataFolder, WordsAreCutWhereJapaneseCutsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"かばんなんです", "かばん|なんです"},
      {"ないため", "ないため"},
      {"もの", "もの"},
      {"1か月", "1|か月"},
      {"させました", "させました"},
      {"これはこの", "これ|は|この"},
      {"これはこの本です", "これ|は|この|本|です"},
      {"来たとき", "来た|とき"},
      {"子供のとき", "子供|の|とき"},
      {"ともだちと行きました", "ともだち|と|行きました"},
      {"からいです", "からいです"},
      {"やさしい人", "やさしい|人"},
      {"とおい道", "とおい|道"},
      {"ここで待っててね。", "ここ|で|待って|てね|。"},
      {"閾値を設定します", "閾値|を|設定|します"},
  };
  for (const auto& [japanese, cuts] : cases) EXPECT_EQ(MarkedCuts(japanese, Translate(japanese).positionMap), cuts);
}

// Program tokens (versions, standards, paths, patterns, options, placeholders, addresses) come
// out of a translation byte for byte, wherever they stand in a Japanese sentence: no blank is
// put inside one, no dot taken for a sentence end, no hyphen turned into a dash.
TEST_F(PyrandOnDataFolder, ProgramTokensComeOutByteForByte) {
  static const char* const kTokens[] = {
      "1.2.3", "v2.0.1", "v1.0-beta", "ver.3.2", "3.14", "0.5", "8080", "X.509", "IPv4", "ISO-8859-1",
      "UTF-8", "RFC 2822", "*.txt", "*.jpg", "a.out", "README.md", "config.yml", "Node.js", ".NET", "C#",
      "C++", "x86_64", "Wi-Fi", "Ctrl+C", "-f", "-rf", "--help", "/usr/local/bin", "/etc/hosts",
      "~/.bashrc", "C:\\Users\\Public", "%APPDATA%", "$PATH", "${HOME}", "%s", "%d", "%1$s", "{0}",
      "foo=bar", "user_name", "1-3", "10:30", "2024-01-15", "100%", "192.168.0.1",
      "https://example.com/path?id=1&x=2", "http://localhost:8080/", "user@example.com"};
  // The token first, after a particle, before で, after a noun, before が, after には.
  static const char* const kFrames[] = {"%をインストールします。", "バージョンは%です。", "%で指定します。",
                                        "設定ファイル%を開いてください。", "%が見つかりません。",
                                        "値には%を使います。"};
  std::vector<std::string> changed;
  for (const char* token : kTokens) {
    for (std::string frame : kFrames) {
      frame.replace(frame.find('%'), 1, token);
      const std::string korean = TranslateBytes(plat::Utf8ToSjis(frame));
      if (korean.find(token) == std::string::npos) changed.push_back(frame + " -> " + plat::KsToUtf8(korean));
    }
  }
  std::string listed;
  for (const std::string& c : changed) listed += "\n  " + c;
  EXPECT_TRUE(changed.empty()) << changed.size() << " translations changed a token:" << listed;
}

// Tokens kept whole in the sentences around them: the blank Korean sets before an option or a
// placeholder after a particle, the particle read from the token's last sound; a dot before a
// blank still ends a sentence, and a dash the source writes between Japanese words stays one.
TEST_F(PyrandOnDataFolder, TokensKeptWholeInTheirSentences) {
  ExpectTranslations({
      {"バージョン1.2.3をインストールします。", "버전 1.2.3을 설치합니다."},
      {"X.509証明書を確認します。", "X.509 인증서를 확인합니다."},
      {"*.txtファイルを開きます。", "*.txt 파일을 엽니다."},
      {"形式は-fで指定します。", "형식은 -f로 지정합니다."},
      {"--helpオプションを付けて実行します。", "--help 옵션을 붙여서 실행합니다."},
      {"v2.0.1をインストールします。", "v2.0.1을 설치합니다."},
      {"IPv4アドレスを入力してください。", "IPv4 주소를 입력해 주세요."},
      {"名前は%sです。", "이름은 %s입니다."},
      {"値は{0}です。", "값은 {0}입니다."},
      {"UTF-8が必要です。", "UTF-8이 필요합니다."},
      {"192.168.0.1に接続します。", "192.168.0.1에 연결합니다."},
      {"Ctrl+Cで終了します。", "Ctrl+C로 종료합니다."},
      {"設定ファイル*.iniを開きます。", "설정 파일 *.ini를 엽니다."},
      // Counter-rows: a minus sign and a range as before; a dot before a blank ends a sentence.
      {"範囲は1-3です。", "범위는 1-3입니다."},
      {"気温は-3度です。", "기온은 -3도입니다."},
      {"完了. 次のファイルを開きます。", "완료. 다음 파일을 엽니다."},
  });
}

// A katakana run that no dictionary word covers whole is one word, spelt as a whole: a known
// word inside it that the dictionary translates is only a piece of it there (ミス in スミス,
// チェック in チェックイン). Counter-rows: a loanword the dictionary spells keeps its spelling in
// the run (プラグ 플러그), known words that cover the run stay words of their own, and the short
// words alone keep their translation.
TEST_F(PyrandOnDataFolder, KatakanaRunsAreNotCutIntoShorterWords) {
  ExpectTranslations({
      {"スミスさんは来ますか。", "스미스 씨는 옵니까?"},
      {"チェックインは何時ですか。", "체크인은 몇 시입니까?"},
      {"プラグアダプター", "플러그아댑터"},
      {"タブキーを押してください。", "탭 키를 눌러 주세요."},
      {"ユーザーアカウントを作成します。", "사용자 계정을 작성합니다."},
      {"ミスをしました。", "실수를 했습니다."},
      {"イスに座ってください。", "의자에 앉아 주세요."},
  });
}

// The Shift_JIS byte spans of the source that the position map lists as translated words.
std::vector<std::pair<int, int>> TranslatedSpans(const std::string& positionMap) {
  std::vector<std::pair<int, int>> spans;
  for (const MapRecord& r : MapRecords(positionMap)) spans.emplace_back(r.start, r.length);
  return spans;
}

enum class Script { kOther, kHiragana, kKatakana, kKanji };

// The script of one Shift_JIS character: hiragana, katakana (with the long-vowel mark) or kanji
// (with the iteration mark).
Script ScriptOf(unsigned char lead, unsigned char trail) {
  const unsigned code = lead << 8 | trail;
  if (code >= 0x829F && code <= 0x82F1) return Script::kHiragana;
  if ((code >= 0x8340 && code <= 0x8396) || code == 0x815B) return Script::kKatakana;
  if (code >= 0x889F || code == 0x8158) return Script::kKanji;
  return Script::kOther;
}

// The length of the Shift_JIS character at `at`: 2 for a lead and trail byte, else 1.
std::size_t CharLength(std::string_view sjis, std::size_t at) {
  const auto lead = static_cast<unsigned char>(sjis[at]);
  const bool wide = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return wide && at + 1 < sjis.size() ? 2 : 1;
}

Script ScriptAt(std::string_view sjis, std::size_t at) {
  return CharLength(sjis, at) == 2 ? ScriptOf(static_cast<unsigned char>(sjis[at]),
                                              static_cast<unsigned char>(sjis[at + 1]))
                                   : Script::kOther;
}

// Whether a Shift_JIS text holds a kana or kanji character.
bool HasJapanese(std::string_view sjis) {
  for (std::size_t i = 0; i < sjis.size(); i += CharLength(sjis, i))
    if (ScriptAt(sjis, i) != Script::kOther) return true;
  return false;
}

bool IsHiragana(std::string_view sjis) {
  for (std::size_t i = 0; i < sjis.size(); i += CharLength(sjis, i))
    if (ScriptAt(sjis, i) != Script::kHiragana) return false;
  return true;
}

// Whether the main dictionary holds the word of a translated span: a key equal to the span, or
// a key followed by nothing but hiragana (the stem of an inflected word and its ending). A word
// the engine made up (a kanji's reading, a katakana transcription) is not one.
bool InDictionary(j2k::trie_record_jis& dictionary, std::string_view span) {
  // A number in kanji is written in Korean numbers (三 3, 三冊 세 권), translated without a
  // record of its own.
  static const std::string kNumerals = plat::Utf8ToSjis("〇一二三四五六七八九十百千万");
  bool number = !span.empty() && span.size() % 2 == 0;
  for (std::size_t i = 0; number && i < span.size(); i += 2) {
    bool found = false;
    for (std::size_t k = 0; k < kNumerals.size() && !found; k += 2)
      found = span.compare(i, 2, kNumerals, k, 2) == 0;
    number = found;
  }
  if (number) return true;
  j2k::CRecList hits;
  if (dictionary.GetWordInfo(span, &hits, j2k::kFilterAll) <= 0) return false;
  for (const j2k::CRecData* h = hits.get(); h != nullptr; h = h->next.get())
    if (span.substr(0, h->surface.size()) == h->surface &&
        IsHiragana(span.substr(h->surface.size())))
      return true;
  return false;
}

struct WordCount {
  int words = 0;
  int untranslated = 0;  // read out or left as they stand
  int readOut = 0;       // of them, listed in the map with no dictionary word: spelt by sound
  std::vector<std::string> left;  // the words left untranslated, Shift_JIS
};

using WordTest = std::function<bool(std::string_view sjisWord)>;

// The Japanese words of a Shift_JIS source and how many of them the translation left
// untranslated: each word the position map lists counts once, read out by its sound (a made-up
// reading) unless `inDictionary` knows it; every run of one script (kana or kanji) outside them
// counts as one word left untranslated (dropped or kept as it stands).
WordCount CountWords(const std::string& sjis, const std::string& positionMap,
                     const WordTest& inDictionary) {
  std::vector<bool> covered(sjis.size(), false);
  WordCount count;
  for (auto [start, length] : TranslatedSpans(positionMap)) {
    start = std::clamp(start, 0, static_cast<int>(sjis.size()));
    length = std::clamp(length, 0, static_cast<int>(sjis.size()) - start);
    std::fill_n(covered.begin() + start, length, true);
    const std::string word = sjis.substr(start, length);
    if (!HasJapanese(word)) continue;  // digits, Latin words and symbols are carried over
    ++count.words;
    if (!inDictionary(word)) {
      ++count.untranslated;
      ++count.readOut;
      count.left.push_back(word);
    }
  }
  Script run = Script::kOther;
  for (std::size_t i = 0; i < sjis.size(); i += CharLength(sjis, i)) {
    const Script script = covered[i] ? Script::kOther : ScriptAt(sjis, i);
    if (script != Script::kOther && script != run) {
      ++count.words;
      ++count.untranslated;
      count.left.emplace_back();
    }
    if (script != Script::kOther) count.left.back() += sjis.substr(i, 2);
    run = script;
  }
  return count;
}

TEST(JapaneseWordCount, CountsListedWordsAndTheRunsOutsideThem) {
  const std::string source = plat::Utf8ToSjis("私はコーヒーを飲む。");
  const std::string known = plat::Utf8ToSjis("私");
  const WordTest dictionary = [&](std::string_view w) { return w == known; };
  // 私 (known) and は (listed, made up) translated; コーヒー, を, 飲 and む outside the map.
  const auto count = CountWords(source, "0000,0002^0000,0002#0002,0002^0002,0002#", dictionary);
  EXPECT_EQ(count.words, 6);
  EXPECT_EQ(count.untranslated, 5);
  EXPECT_EQ(count.readOut, 1);
  std::vector<std::string> left;
  for (const std::string& w : count.left) left.push_back(plat::SjisToUtf8(w));
  EXPECT_EQ(left, (std::vector<std::string>{"は", "コーヒー", "を", "飲", "む"}));
  const auto none = CountWords(source, "", dictionary);
  EXPECT_EQ(none.words, 6);
  EXPECT_EQ(none.untranslated, 6);
  EXPECT_EQ(CountWords(plat::Utf8ToSjis("OK 3.1"), "", dictionary).words, 0);
  // Listed digits and symbols are no Japanese words.
  EXPECT_EQ(CountWords(plat::Utf8ToSjis("10、"), "0000,0002^0000,0002#0002,0002^0002,0002#",
                       dictionary).words,
            0);
  // A span past the end of the source is cut to it, not read beyond it.
  const auto cut = CountWords(known, "0000,0009^0000,0002#0005,0002^0002,0002#", dictionary);
  EXPECT_EQ(cut.words, 1);
  EXPECT_EQ(cut.untranslated, 0);
}

TEST(JapaneseWordCount, DictionaryWordsAreKeysOrStemsWithTheirEndings) {
  const std::string folder = TAV_DATA_DIR;
  j2k::trie_record_jis dictionary(folder + "/JisJK.da");
  struct Case {
    const char* span;
    bool known;
  } cases[] = {{"は", true},     {"はに", true}, {"ハ", false}, {"はカ", false},
               {"", false},      {"二十五", true}, {"二十五カ", false}};
  for (const Case& c : cases)
    EXPECT_EQ(InDictionary(dictionary, plat::Utf8ToSjis(c.span)), c.known) << c.span;
}

// The words of a source that left no trace in its translation (Shift_JIS): a run of kana or
// kanji outside every word of the position map (an honorific prefix right before a word
// excepted: Korean leaves it out), and a word the map lists with nothing in the translation
// that `leftOut` does not allow (a particle Korean does without, as の between nouns).
std::vector<std::string> WordsWithoutTrace(const std::string& sjis, const std::string& korean,
                                           const std::string& positionMap, const WordTest& leftOut) {
  static const std::string kPrefixes[] = {plat::Utf8ToSjis("お"), plat::Utf8ToSjis("ご"), plat::Utf8ToSjis("御")};
  std::vector<std::string> lost;
  std::vector<bool> covered(sjis.size(), false);
  for (const MapRecord& r : MapRecords(positionMap)) {
    const int start = std::clamp(r.start, 0, static_cast<int>(sjis.size()));
    const int length = std::clamp(r.length, 0, static_cast<int>(sjis.size()) - start);
    std::fill_n(covered.begin() + start, length, true);
    const std::string word = sjis.substr(start, length);
    const std::string said = r.target >= 0 && r.outLength > 0 && static_cast<std::size_t>(r.target) < korean.size()
                                 ? korean.substr(r.target, r.outLength)
                                 : std::string();
    if (HasJapanese(word) && said.find_first_not_of(' ') == std::string::npos && !leftOut(word))
      lost.push_back(word);
  }
  std::string run;
  for (std::size_t i = 0; i <= sjis.size(); i += i < sjis.size() ? CharLength(sjis, i) : 1) {
    const bool outside = i < sjis.size() && !covered[i] && ScriptAt(sjis, i) != Script::kOther;
    if (outside) {
      run += sjis.substr(i, 2);
      continue;
    }
    const bool prefix = std::find(std::begin(kPrefixes), std::end(kPrefixes), run) != std::end(kPrefixes) &&
                        i < sjis.size() && covered[i];
    if (!run.empty() && !prefix) lost.push_back(run);
    run.clear();
  }
  return lost;
}

TEST(JapaneseWordCount, WordsWithoutTraceAreRunsOutsideTheMapAndWordsThatSayNothing) {
  const auto sj = [](const char* utf8) { return plat::Utf8ToSjis(utf8); };
  const WordTest particle = [&](std::string_view w) { return w == sj("の"); };
  const auto lost = [&](const char* source, const char* korean, const char* map) {
    std::vector<std::string> words;
    for (const std::string& w : WordsWithoutTrace(sj(source), plat::Utf8ToKs(korean), map, particle))
      words.push_back(plat::SjisToUtf8(w));
    return words;
  };
  using Words = std::vector<std::string>;
  // 本の机: the の said as nothing is allowed; a noun said as nothing is not.
  EXPECT_EQ(lost("本の机", "책 책상", "0000,0002^0000,0002#0002,0002^0002,0000#0004,0002^0003,0004#"), Words{});
  EXPECT_EQ(lost("本の机", "책", "0000,0002^0000,0002#0002,0002^0002,0000#0004,0002^0002,0000#"), Words{"机"});
  // Characters outside every word; お before a word is a prefix Korean leaves out.
  EXPECT_EQ(lost("お茶を飲む。", "차를", "0002,0002^0000,0002#0004,0002^0002,0002#"), Words{"飲む"});
  EXPECT_EQ(lost("まっすぐ", "마스그", "0000,0002^0000,0002#0004,0002^0002,0002#0006,0002^0004,0002#"), Words{"っ"});
  EXPECT_EQ(lost("OK。", "OK.", ""), Words{});
}

// Every word of every line of the sentence lists, and of the lines of the kinds where words
// were lost (sentence-final particles, passives, causatives, quotations, conditionals), leaves a
// trace in the Korean.
TEST_F(PyrandOnDataFolder, EveryWordOfTheSentenceListsLeavesATrace) {
  std::vector<std::string> sources;
  for (const char* path : {J2K_SENTENCES, J2K_PROGRAM_SENTENCES})
    for (const sentence_lists::Sentence& s : sentence_lists::ReadSentences(path))
      if (!s.category.empty()) sources.push_back(s.source);
  std::ifstream kinds(J2K_KIND_SENTENCES);
  ASSERT_TRUE(kinds.good()) << J2K_KIND_SENTENCES;
  int kindLines = 0;
  for (std::string line; std::getline(kinds, line);)
    if (!line.empty() && line[0] != '#') sources.push_back(line), ++kindLines;
  EXPECT_EQ(kindLines, 200);
  // A particle Korean does without: every reading the dictionary has of it is a particle.
  const WordTest leftOut = [&](std::string_view word) {
    j2k::CRecList hits;
    if (dictionary->GetWordInfo(word, &hits, j2k::kFilterAll) <= 0) return false;
    bool any = false;
    for (const j2k::CRecData* h = hits.get(); h != nullptr; h = h->next.get()) {
      if (h->surface != word) continue;
      if (h->class_code.size() < 2 || (h->class_code[1] != '2' && h->class_code[1] != '6')) return false;
      any = true;
    }
    return any;
  };
  std::vector<std::string> faults;
  for (const std::string& source : sources) {
    tav::test::Recorder window;
    const std::string sjis = plat::Utf8ToSjis(source);
    char* out = translate(window.hwnd(), sjis.c_str(), 0, 0);
    const std::string korean = out == nullptr ? std::string() : std::string(out);
    if (out != nullptr) freeMem(out);
    std::string positionMap;
    for (const std::string& map : window.Texts(tav::TRN_POSMAP)) positionMap += map;
    std::string words;
    for (const std::string& w : WordsWithoutTrace(sjis, korean, positionMap, leftOut))
      words += (words.empty() ? "" : " ") + plat::SjisToUtf8(w);
    if (!words.empty()) faults.push_back(source + " -> " + plat::KsToUtf8(korean) + " [lost: " + words + "]");
  }
  std::string listed;
  for (const std::string& f : faults) listed += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << sources.size() << " lines lost a word:" << listed;
}

TEST_P(JapaneseSentenceLists, TranslateAsExpected) {
  const char* path = GetParam();
  WordCount total;
  std::string positionMap;
  const auto run = sentence_lists::RunList(
      path,
      [&](const std::string& japanese) {
        Translation t = Translate(japanese);
        positionMap = std::move(t.positionMap);
        return t.korean;
      },
      [&](const sentence_lists::Sentence& s, const std::string&) {
        const WordCount c = CountWords(plat::Utf8ToSjis(s.source), positionMap,
                                       [&](std::string_view w) { return InDictionary(*dictionary, w); });
        total.words += c.words;
        total.untranslated += c.untranslated;
        total.readOut += c.readOut;
        std::string note;
        for (const std::string& w : c.left) note += (note.empty() ? "" : " ") + plat::SjisToUtf8(w);
        return note.empty() ? note : "untranslated: " + note;
      });
  std::cout << sentence_lists::Summary(path, run) << "; " << total.untranslated << " of "
            << total.words << " Japanese words left untranslated or read out ("
            << (total.words ? 100.0 * total.untranslated / total.words : 0.0) << "%; " << total.readOut
            << " of them read out by their sound)\n";
}

INSTANTIATE_TEST_SUITE_P(Lists, JapaneseSentenceLists,
                         ::testing::Values(J2K_SENTENCES, J2K_PROGRAM_SENTENCES, J2K_VOCABULARY));

}  // namespace
