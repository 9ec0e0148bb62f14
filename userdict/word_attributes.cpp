// The attribute code tables and the sheet's model.
#include "userdict/word_attributes.h"

#include "userdict/soraby_strings.h"

namespace soraby {

namespace {

// "固有名詞": 23 boxes, in the order of their columns.
constexpr AttributeCode kProperNounCodes[] = {
    {"QCT", "都市(地域)名"},
    {"QNP", "民族名"},
    {"QHP", "病院(分野)名"},
    {"QID", "産業(業種)名"},
    {"QMS", "言論機関名"},
    {"QLG", "言語名"},
    {"QMU", "音楽(曲調)名"},
    {"QMM", "貨幣名"},
    {"QPN", "人名"},
    {"QWK", "作品名"},
    {"QNN", "国家名"},
    {"QAA", "哺乳類"},
    {"QAB", "鳥類"},
    {"QAC", "魚類"},
    {"QAD", "爬虫類,両生類"},
    {"QAE", "昆虫類"},
    {"QAF", "節肢動物"},
    {"QAG", "軟体動物"},
    {"QAH", "原生動物"},
    {"QAL", "花名(草名)"},
    {"QAM", "果物名"},
    {"QAN", "木名"},
    {"QAO", "農作物"},
};
// "有形名詞": 41 boxes, in the order of their columns.
constexpr AttributeCode kTangibleNounCodes[] = {
    {"VFn", "家具"},
    {"VBl", "建築物"},
    {"VSn", "鉱物"},
    {"VTp", "交通手段"},
    {"VNn", "国家"},
    {"VSp", "会"},
    {"VFr", "気象関係"},
    {"VQm", "男性"},
    {"VRw", "おもちゃ"},
    {"VPe", "道具"},
    {"VPa", "塗料"},
    {"VAm", "動物"},
    {"VLt", "毛糸(毛皮)"},
    {"VTw", "武器"},
    {"VJw", "宝石"},
    {"VLu", "分泌物"},
    {"VIv", "細菌"},
    {"VDt", "洗剤"},
    {"VMa", "素材"},
    {"VPt", "植物"},
    {"VGn", "神(聖人)"},
    {"VBp", "身体部位"},
    {"VRy", "楽器"},
    {"VLq", "液体"},
    {"VMd", "薬品"},
    {"VQw", "女性"},
    {"VSs", "宇宙天文関係"},
    {"VFd", "食べ物(飲み物)"},
    {"VCp", "衣服"},
    {"VHn", "人間"},
    {"VPl", "場所"},
    {"VAc", "裝身具"},
    {"VEl", "電気器具"},
    {"VCk", "台所用品"},
    {"VSw", "執筆物(記録物)"},
    {"VGt", "集合(群集)"},
    {"VMo", "債券(有価証券)"},
    {"VBk", "本(図書)"},
    {"VCm", "通信機器"},
    {"VSt", "学習道具"},
    {"VMy", "貨幣"},
};
// "無形名詞(1)": 24 boxes, in the order of their columns.
constexpr AttributeCode kIntangibleNounCodes[] = {
    {"URt", "権利"},
    {"UTt", "技術"},
    {"UGs", "気体"},
    {"USo", "歌"},
    {"UTs", "発話(言語手段)"},
    {"UDr", "方向"},
    {"UGu", "犯罪"},
    {"ULw", "法制"},
    {"USm", "思想"},
    {"UPp", "賞や罰"},
    {"UCr", "色相"},
    {"UTh", "考え(思考)"},
    {"UMn", "手段(方法,制度)"},
    {"USe", "視覚(観望)"},
    {"UMe", "時間"},
    {"ULm", "抑制(制限)"},
    {"UAr", "芸術活動"},
    {"UHr", "音声(音響)"},
    {"UQf", "資格"},
    {"UCl", "宗教行為(手段)"},
    {"URc", "知覚"},
    {"UAq", "職業(身分)"},
    {"UTi", "疾病"},
    {"USu", "学問"},
};
// "無形名詞(2)": 22 boxes, in the order of their columns.
constexpr AttributeCode kIntangibleNoun2Codes[] = {
    {"UYp", "価格(高低)"},
    {"UFl", "感情"},
    {"UYs", "強度"},
    {"UXd", "距離"},
    {"UXl", "光度(照明)"},
    {"UYl", "長さ"},
    {"UXe", "難易度"},
    {"UYm", "におい(嗅覚)"},
    {"UXb", "大小(大きさ,規模)"},
    {"UYk", "厚さ"},
    {"UYa", "味(味覚)"},
    {"UYq", "面積(幅)"},
    {"UXw", "重さ"},
    {"UYr", "割合"},
    {"UXs", "速度感"},
    {"UXf", "量(多少)"},
    {"UXt", "温度"},
    {"UXg", "位置高低"},
    {"UYi", "人間や動物の内面形容"},
    {"UYh", "人間や動物の外面形容"},
    {"UXm", "重要度(詳細度)"},
    {"UYt", "肌触り"},
};

// The order must match AttributePageIndex, because the page number indexes this array directly;
// the model's texts and ticks use the same index.
const std::array<AttributePage, kAttributePageCount> kPages = {{
    {"固有名詞", kProperNounCodes},
    {"有形名詞", kTangibleNounCodes},
    {"無形名詞(1)", kIntangibleNounCodes},
    {"無形名詞(2)", kIntangibleNoun2Codes},
}};

// The position in the table doubles as the box's row on the page, so reordering a table moves
// boxes and changes the order in which GetAttributes() writes codes. Returns -1 for a code the
// page lacks.
int RowOf(int page, std::string_view code) {
  const auto codes = kPages[static_cast<std::size_t>(page)].codes;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (code == codes[i].code) return static_cast<int>(i);
  }
  return -1;
}

// The page a code belongs on, or -1.
int PageOf(std::string_view code) {
  // Needs a non-empty code; the constructor passes exactly three bytes. Q and V codes are not
  // looked up here, so "QZZ" still lands on the first page, while a U code must be found in one of
  // two tables.
  switch (code[0]) {
    case 'Q': return kPageProperNoun;
    case 'V': return kPageTangibleNoun;
    case 'U':
      if (RowOf(kPageIntangibleNoun, code) >= 0) return kPageIntangibleNoun;
      if (RowOf(kPageIntangibleNoun2, code) >= 0) return kPageIntangibleNoun2;
      return -1;
    default: return -1;
  }
}

constexpr int kMaxCodesJK = 7;
constexpr int kMaxCodesKJ = 10;

}  // namespace

const std::array<AttributePage, kAttributePageCount>& AttributePages() { return kPages; }

// count_ comes from the length alone: 10 bytes give 3 codes, and the odd byte at the end is
// neither counted nor kept.
CWordPropertyModel::CWordPropertyModel(std::string_view attributes, int direction)
    : direction_(direction), count_(static_cast<int>(attributes.size() / 3)) {
  for (int p = 0; p < kAttributePageCount; ++p) {
    // Sized to the table and all clear, so Ticked() can be asked about a page that has not been
    // shown.
    ticks_[static_cast<std::size_t>(p)].assign(kPages[static_cast<std::size_t>(p)].codes.size(), false);
  }
  for (std::size_t at = 0; at + 3 <= attributes.size(); at += 3) {
    const std::string_view code = attributes.substr(at, 3);
    const int page = PageOf(code);
    if (page >= 0) texts_[static_cast<std::size_t>(page)] += code;
  }
}

int CWordPropertyModel::InitialPage() const {
  for (int p = 0; p < kAttributePageCount; ++p) {
    if (!texts_[static_cast<std::size_t>(p)].empty()) return p;
  }
  return kPageProperNoun;
}

void CWordPropertyModel::ShowPage(int page) {
  const auto p = static_cast<std::size_t>(page);
  // A second pass would set the boxes of the received codes again and undo what the user has
  // cleared since.
  if (shown_[p]) return;
  shown_[p] = true;
  for (std::size_t at = 0; at + 3 <= texts_[p].size(); at += 3) {
    const int row = RowOf(page, std::string_view(texts_[p]).substr(at, 3));
    if (row >= 0) ticks_[p][static_cast<std::size_t>(row)] = true;
  }
}

bool CWordPropertyModel::Ticked(int page, int row) const {
  return ticks_[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
}

// Meant for a page already shown: GetAttributes() reads ticks only there, and a later ShowPage()
// would add the received codes on top.
CWordPropertyModel::Tick CWordPropertyModel::SetTicked(int page, int row, bool on) {
  // std::vector<bool> packs bits and hands out no bool&, so this proxy is what lets the assignment
  // below reach the stored tick.
  std::vector<bool>::reference ticked =
      ticks_[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
  // An unchanged box must leave here, or the count would move without a tick behind it.
  if (ticked == on) return Tick::kDone;
  if (!on) {
    RemoveAttribute();
  } else if (!CanAddAttribute()) {
    return Tick::kRefused;
  }
  ticked = on;
  return Tick::kDone;
}

int CWordPropertyModel::RefusalMessage() const {
  return direction_ == 0 ? kStrMaxSevenAttributes : kStrMaxTenAttributes;
}

// Reserves the place as well as testing for it: a true result has already raised count_, so the
// caller must set the tick.
bool CWordPropertyModel::CanAddAttribute() {
  // A record may arrive over the limit, as the constructor does not check: with 9 codes and
  // direction 0, three boxes must be cleared, 9 to 6, before a new tick is taken.
  if ((direction_ == 0 && count_ >= kMaxCodesJK) || (direction_ == 1 && count_ >= kMaxCodesKJ)) {
    return false;
  }
  ++count_;
  return true;
}

// Codes without a box keep their share of the count: in a model opened with "ZZZ" it does not fall
// below 1.
void CWordPropertyModel::RemoveAttribute() {
  if (count_ > 0) --count_;
}

std::string CWordPropertyModel::GetAttributes() const {
  std::string joined;
  for (int p = 0; p < kAttributePageCount; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (!shown_[i]) {
      // The boxes of a page never shown were not filled from its codes, so reading them would lose
      // those codes; the received text is passed on instead.
      joined += texts_[i];
      continue;
    }
    const auto codes = kPages[i].codes;
    for (std::size_t row = 0; row < codes.size(); ++row) {
      if (ticks_[i][row]) joined += codes[row].code;
    }
  }
  return joined;
}

}  // namespace soraby
