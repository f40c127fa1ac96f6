#pragma once
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QRgb>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/cad/view/pixel_painter.h"
#include "platform/cad/view/renderer.h"

namespace platform::cad::view {

// Upright texts of middle sizes on the view's own image, blended here instead of by the painter.
// The painter blends a glyph's partly covered pixels through a gamma curve, pixel by pixel, and
// that was half the paint of a close view. Here each glyph's coverage is taken once per font,
// glyph and 64th of a pixel where it starts, by letting the painter draw it alone on a clear
// image; and what the painter makes of a pixel (a colour under it, the ink, a coverage) is
// learnt from the texts it draws, which it keeps drawing until every pixel of a text is known.
// So the pixels are the painter's own. Should the painter ever write what the coverage does not
// foretell, this blitter stops for good and the painter draws every text again.
class GlyphBlitter {
 public:
  // Sizes blended here: above, the painter no longer draws glyphs from its glyph cache. Small
  // texts are blended here too: what the painter spends on each call is most of their cost.
  static constexpr int kMinPixels = 1, kMaxPixels = 63;

  // Places the glyphs of a text drawn at `baseline`; false leaves the text to the painter alone.
  bool place(const DirectTarget& t, const QPointF& baseline, ShapedText& shape, int pixels);

  // Blends the placed glyphs in `ink` when the result of every pixel is known; false (nothing
  // written) otherwise. Glyph after glyph, as the painter blends them: where glyphs meet, the
  // later one is blended over what the earlier made.
  bool blit(const DirectTarget& t, QRgb ink);

  // Before the painter draws the placed glyphs: the pixels under them.
  void before(const DirectTarget& t) { take(t, under_); }
  // After: what the painter made of them, held to the coverage. Where two glyphs cover a pixel
  // the painter blended it twice: what the first made is read from what was learnt, and the
  // second blend is learnt over it; a pixel three glyphs cover teaches nothing.
  void learn(const DirectTarget& t, QRgb ink);

 private:
  struct Mask {
    QPoint offset;  // of its top-left pixel from the pixel the glyph's place falls in
    QSize size;
    // The partly covered pixels (row << 20 | column << 8 | coverage) and the runs of wholly
    // covered ones (row << 20 | column << 8 | length); both empty: a glyph without ink.
    std::vector<std::uint32_t> partial, full;
    bool usable = true;
  };
  struct Placed {
    const Mask* mask;
    QRect rect;
  };
  struct Table {
    std::array<QRgb, 256> value{};
    std::array<std::uint64_t, 4> bits{};
    bool known(int c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
  };
  static constexpr std::size_t kMaxTables = 4096;
  static constexpr std::size_t kMaxMasks = 4096;
  static std::uint64_t key(QRgb ink, QRgb under) { return (std::uint64_t(ink) << 32) | under; }
  // The results of an ink over a colour; nullptr when none is known. The last few asked are
  // kept in front of the map (tables are never dropped, so their places hold).
  const Table* table(QRgb ink, QRgb under) {
    const std::uint64_t k = key(ink, under);
    auto& slot = recent_[(k * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    if (slot.second && slot.first == k) return slot.second;
    const auto it = tables_.find(k);
    if (it == tables_.end()) return nullptr;
    slot = {k, &it->second};
    return &it->second;
  }
  // Blends over the colours earlier glyphs of a text made take many tables.
  static constexpr int kRecentBits = 11;
  static constexpr std::size_t kRecent = std::size_t(1) << kRecentBits;
  std::array<std::pair<std::uint64_t, const Table*>, kRecent> recent_{};
  static QRgb* row(const DirectTarget& t, int y) { return reinterpret_cast<QRgb*>(t.bits + y * t.stride); }

  // The painter places a glyph on fewer fractions of a pixel than 64ths (a few across, whole
  // pixels down): the fractions that give the same coverage, moved by whole pixels, share one
  // mask. Per axis: the fraction whose mask serves each, and by how many pixels it moves.
  struct Fractions {
    std::array<std::uint8_t, 64> shared{};
    std::array<std::int8_t, 64> carry{};
  };
  struct FontMasks {
    QRawFont font;
    std::unordered_map<std::uint64_t, Mask> masks;
    std::optional<std::pair<Fractions, Fractions>> fractions;  // x and y; none: every 64th apart
  };

  // The mask of a glyph at fx, fy 64ths of a pixel, and how far it lies from the pixel of the
  // glyph's place beyond its own offset.
  FontMasks& fontMasks(const QRawFont& font);
  const Mask* mask(FontMasks& fm, quint32 glyph, int fx, int fy, QPoint& carry);

  // The fractions of a font that share masks, found from a glyph with enough antialiased edge
  // to tell them apart; the pattern found first is checked on every later font (the last
  // fraction of each run against the first), and looked for afresh where it does not hold. A
  // glyph too plain to tell leaves them unknown until a better one comes.
  std::optional<std::pair<Fractions, Fractions>> fractionsOf(const QRawFont& font, quint32 glyph);

  // How many whole pixels b lies from a along the axis when both cover the same pixels; none
  // when they differ otherwise.
  static std::optional<int> shiftBetween(const Mask& a, const Mask& b, bool across);

  // The glyph drawn alone by the painter in white on a clear image: its alpha is the coverage.
  static Mask makeMask(const QRawFont& font, quint32 glyph, int fx, int fy);

  std::deque<FontMasks> fonts_;  // a deque: the texts keep where their fonts lie
  FontMasks* lastFont_ = nullptr;
  std::uint64_t stamp_ = 1;      // moves when fonts_ is emptied
  std::optional<std::pair<Fractions, Fractions>> pattern_;  // the fractions of the first font told
  std::size_t masks_ = 0;
  std::uint64_t masksDropped_ = 0;  // moves when every font's masks are dropped to make room
  std::unordered_map<std::uint64_t, Table> tables_;
  // The pixels of the box around the placed glyphs, row by row.
  void take(const DirectTarget& t, std::vector<QRgb>& into) const;

  // The box around a text's glyphs at most this wide and high (the largest size's few glyphs).
  static constexpr int kMaxAround = 1024;
  std::vector<Placed> placed_;
  QRect around_;
  std::vector<QRgb> under_, work_;
  std::vector<uchar> cover_, covers_;
  bool stopped_ = false;
};

}  // namespace platform::cad::view
