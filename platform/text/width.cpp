#include "platform/text/width.h"

#include <array>

#include "platform/text/utf8.h"

namespace platform::text {

namespace {

// Full-width forms of U+FF61..U+FF9F, in order.
constexpr std::array<char16_t, 0x3F> kHalfKanaToFull = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ',
    u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ',
    u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ',
    u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ',
    u'ン', u'゛', u'゜'};

constexpr char32_t kHalfVoiced = 0xFF9E;
constexpr char32_t kHalfSemiVoiced = 0xFF9F;

bool isHalfKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool isFullAscii(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E; }

// The single half-width signs besides ASCII whose full-width forms the code page holds: the yen
// sign and the overline, which the code page writes as its one-byte 0x5C and 0x7E.
constexpr char32_t kYen = 0x00A5, kFullYen = 0xFFE5;
constexpr char32_t kOverline = 0x203E, kFullOverline = 0xFFE3;

// The full-width kana that a half-width kana followed by a mark stands for, or 0 when the pair
// does not combine. ワ and ヲ with a voiced mark are left apart: the code page has no such kana.
char32_t combineMark(char32_t base, char32_t mark) {
  const char32_t full = kHalfKanaToFull[base - 0xFF61];
  if (mark == kHalfVoiced) {
    if (base == 0xFF73) return u'ヴ';
    if ((base >= 0xFF76 && base <= 0xFF84) || (base >= 0xFF8A && base <= 0xFF8E)) return full + 1;
  } else if (mark == kHalfSemiVoiced) {
    if (base >= 0xFF8A && base <= 0xFF8E) return full + 2;
  }
  return 0;
}

// Appends the full-width form of the half-width kana at s[pos] (already decoded as c), taking
// a following mark into it when they combine.
void appendFullKana(std::string& out, char32_t c, std::string_view s, std::size_t& pos) {
  if (pos < s.size()) {
    std::size_t next = pos;
    const char32_t mark = nextCodePoint(s, next);
    if (mark == kHalfVoiced || mark == kHalfSemiVoiced) {
      if (const char32_t combined = combineMark(c, mark)) {
        appendUtf8(out, combined);
        pos = next;
        return;
      }
    }
  }
  appendUtf8(out, kHalfKanaToFull[c - 0xFF61]);
}

// The half-width form of a full-width kana or sign as one or two code points (second 0 when
// none), or {0, 0} when it has none.
struct HalfForm {
  char32_t first = 0, second = 0;
};

HalfForm halfKana(char32_t c) {
  for (char32_t h = 0xFF61; h <= 0xFF9F; ++h) {
    const char32_t full = kHalfKanaToFull[h - 0xFF61];
    if (full == c) return {h, 0};
    if (combineMark(h, kHalfVoiced) == c) return {h, kHalfVoiced};
    if (combineMark(h, kHalfSemiVoiced) == c) return {h, kHalfSemiVoiced};
  }
  return {};
}

}  // namespace

std::string fullAsciiToHalf(std::string_view utf8) {
  // Only U+FF01..U+FF5E change, and each of them starts with the byte 0xEF, which no sequence
  // holds inside it; every other byte comes back as it was (stray bytes too, utf8.h). So the text
  // between two such bytes is copied as it stands: names are converted by the thousand and
  // mostly hold none.
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t lead = utf8.find('\xEF', pos);
    if (lead == std::string_view::npos) {
      out.append(utf8.substr(pos));
      break;
    }
    out.append(utf8.substr(pos, lead - pos));
    pos = lead;
    const char32_t c = nextCodePoint(utf8, pos);
    appendUtf8(out, isFullAscii(c) ? c - 0xFF01 + 0x21 : c);
  }
  return out;
}

std::string toFullWidth(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 3);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, pos);
    if (c == 0x20)
      appendUtf8(out, 0x3000);
    else if (c >= 0x21 && c <= 0x7E)
      appendUtf8(out, c - 0x21 + 0xFF01);
    else if (isHalfKana(c))
      appendFullKana(out, c, utf8, pos);
    else if (c == kYen)
      appendUtf8(out, kFullYen);
    else if (c == kOverline)
      appendUtf8(out, kFullOverline);
    else
      appendUtf8(out, c);
  }
  return out;
}

std::string toHalfWidth(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, pos);
    if (c == 0x3000) {
      out += ' ';
    } else if (isFullAscii(c)) {
      appendUtf8(out, c - 0xFF01 + 0x21);
    } else if (c == kFullYen) {
      appendUtf8(out, kYen);
    } else if (c == kFullOverline) {
      appendUtf8(out, kOverline);
    } else if ((c >= 0x3001 && c <= 0x300D) || (c >= 0x309B && c <= 0x30FC)) {
      const HalfForm h = halfKana(c);
      if (h.first == 0) {
        appendUtf8(out, c);
      } else {
        appendUtf8(out, h.first);
        if (h.second) appendUtf8(out, h.second);
      }
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::string collationKey(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = nextCodePoint(utf8, pos);
    if (isHalfKana(c)) {
      appendFullKana(out, c, utf8, pos);
      continue;
    }
    if (isFullAscii(c))
      c = c - 0xFF01 + 0x21;
    else if (c == 0x3000)
      c = 0x20;
    else if (c == kFullYen)
      c = kYen;
    else if (c == kFullOverline)
      c = kOverline;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    appendUtf8(out, c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

}  // namespace platform::text
