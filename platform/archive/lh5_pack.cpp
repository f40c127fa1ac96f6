// The -lh5- packer: LZ77 over an 8 KiB window (matches of 3 to 256 bytes found through hash
// chains), the literals, lengths and distances coded in blocks with Huffman codes of their own,
// each block starting with its code tables in the form the method prescribes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "platform/archive/lha.h"

namespace platform::archive {

// Named rather than anonymous: the packer's state, declared in the header, holds these types.
namespace lh5 {

constexpr int kDicBits = 13;
constexpr int kDicSize = 1 << kDicBits;
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;
constexpr int kNC = 255 + kMaxMatch + 2 - kThreshold;  // 510 literal and length codes
constexpr int kCBit = 9;
constexpr int kNP = kDicBits + 1;  // 14 distance codes
constexpr int kPBit = 4;
constexpr int kNT = 19;  // codes of the code lengths
constexpr int kTBit = 5;
constexpr int kMaxCodeLength = 16;
constexpr std::size_t kBlockCodes = 16384;
constexpr int kChainLimit = 128;

class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}
  // The low `bits` bits of value (at most 16), the highest first.
  void put(int bits, unsigned value) {
    if (bits <= 0) return;
    acc_ = (acc_ << bits) | (value & ((1U << bits) - 1U));
    count_ += bits;
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(static_cast<unsigned char>(acc_ >> count_));
    }
  }
  void flush() {
    if (count_ > 0) out_.push_back(static_cast<unsigned char>(acc_ << (8 - count_)));
    acc_ = 0;
    count_ = 0;
  }

 private:
  std::vector<unsigned char>& out_;
  std::uint64_t acc_ = 0;  // the bits not yet written are its lowest count_
  int count_ = 0;
};

// Code lengths of a Huffman code for the frequencies, none longer than 16, the code complete;
// a single used symbol (or none) gets length 0 and is named by the return value, which is -1
// when two or more symbols are used.
int codeLengths(const std::vector<unsigned>& freq, std::vector<int>& len) {
  const int n = static_cast<int>(freq.size());
  len.assign(static_cast<std::size_t>(n), 0);
  std::vector<int> used;
  for (int i = 0; i < n; ++i)
    if (freq[static_cast<std::size_t>(i)] > 0) used.push_back(i);
  if (used.size() < 2) return used.empty() ? 0 : used.front();

  // Huffman's tree over the used symbols; nodes beyond n are inner nodes.
  struct Node {
    unsigned long long weight;
    int id;
    bool operator>(const Node& o) const { return weight != o.weight ? weight > o.weight : id > o.id; }
  };
  std::vector<int> parent(static_cast<std::size_t>(2 * n), -1);
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
  for (int s : used) heap.push({freq[static_cast<std::size_t>(s)], s});
  int next = n;
  while (heap.size() > 1) {
    const Node a = heap.top();
    heap.pop();
    const Node b = heap.top();
    heap.pop();
    parent[static_cast<std::size_t>(a.id)] = next;
    parent[static_cast<std::size_t>(b.id)] = next;
    heap.push({a.weight + b.weight, next});
    ++next;
  }
  std::array<int, 64> count{};
  for (int s : used) {
    int depth = 0;
    for (int p = parent[static_cast<std::size_t>(s)]; p != -1; p = parent[static_cast<std::size_t>(p)]) ++depth;
    ++count[static_cast<std::size_t>(std::min(depth, kMaxCodeLength))];
  }
  // Lengths cut to 16 are made a complete code again: the sum of 2^(16 - length) must be 2^16.
  unsigned long cum = 0;
  for (int i = 1; i <= kMaxCodeLength; ++i) cum += static_cast<unsigned long>(count[static_cast<std::size_t>(i)]) << (kMaxCodeLength - i);
  while (cum > (1UL << kMaxCodeLength)) {
    --count[kMaxCodeLength];
    for (int i = kMaxCodeLength - 1; i > 0; --i) {
      if (count[static_cast<std::size_t>(i)] != 0) {
        --count[static_cast<std::size_t>(i)];
        count[static_cast<std::size_t>(i + 1)] += 2;
        break;
      }
    }
    --cum;
  }
  // The most frequent symbols take the shortest codes.
  std::vector<int> order = used;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return freq[static_cast<std::size_t>(a)] > freq[static_cast<std::size_t>(b)];
  });
  std::size_t k = 0;
  for (int l = 1; l <= kMaxCodeLength; ++l)
    for (int c = 0; c < count[static_cast<std::size_t>(l)]; ++c) len[static_cast<std::size_t>(order[k++])] = l;
  return -1;
}

// Canonical codes: by length, then by symbol.
std::vector<unsigned> canonicalCodes(const std::vector<int>& len) {
  std::array<unsigned, kMaxCodeLength + 2> count{}, start{};
  for (int l : len) ++count[static_cast<std::size_t>(l)];
  count[0] = 0;
  for (int i = 1; i <= kMaxCodeLength; ++i) start[static_cast<std::size_t>(i + 1)] = (start[static_cast<std::size_t>(i)] + count[static_cast<std::size_t>(i)]) << 1;
  std::vector<unsigned> code(len.size(), 0);
  for (std::size_t i = 0; i < len.size(); ++i)
    if (len[i] > 0) code[i] = start[static_cast<std::size_t>(len[i])]++;
  return code;
}

struct Code {
  std::uint16_t c;  // literal (0-255) or length code (256-509)
  std::uint16_t p;  // distance - 1, for a length code
};

// The number of bits of p: the distance code of distance p + 1.
int distanceCode(unsigned p) { return static_cast<int>(std::bit_width(p)); }

void writePtLengths(BitWriter& out, const std::vector<int>& len, int nbit, int special) {
  int n = static_cast<int>(len.size());
  while (n > 0 && len[static_cast<std::size_t>(n - 1)] == 0) --n;
  out.put(nbit, static_cast<unsigned>(n));
  int i = 0;
  while (i < n) {
    const int k = len[static_cast<std::size_t>(i++)];
    if (k <= 6) out.put(3, static_cast<unsigned>(k));
    else out.put(k - 3, (1U << (k - 3)) - 2);
    if (i == special) {
      // The zeros after the first three, counted within the lengths written.
      while (i < 6 && i < n && len[static_cast<std::size_t>(i)] == 0) ++i;
      out.put(2, static_cast<unsigned>(i - 3) & 3U);
    }
  }
}

void sendBlock(BitWriter& out, const std::vector<Code>& codes) {
  std::vector<unsigned> cFreq(kNC, 0), pFreq(kNP, 0);
  for (const Code& k : codes) {
    ++cFreq[k.c];
    if (k.c >= 256) ++pFreq[static_cast<std::size_t>(distanceCode(k.p))];
  }
  std::vector<int> cLen, pLen, tLen;
  const int cRoot = codeLengths(cFreq, cLen);
  const std::vector<unsigned> cCode = canonicalCodes(cLen);
  out.put(16, static_cast<unsigned>(codes.size()));

  if (cRoot < 0) {
    int n = kNC;
    while (n > 0 && cLen[static_cast<std::size_t>(n - 1)] == 0) --n;
    // The code lengths, themselves coded: runs of zeros as codes 0 to 2, a length k as k + 2.
    std::vector<unsigned> tFreq(kNT, 0);
    for (int i = 0; i < n;) {
      const int k = cLen[static_cast<std::size_t>(i++)];
      if (k != 0) {
        ++tFreq[static_cast<std::size_t>(k + 2)];
        continue;
      }
      int run = 1;
      while (i < n && cLen[static_cast<std::size_t>(i)] == 0) {
        ++i;
        ++run;
      }
      if (run <= 2) tFreq[0] += static_cast<unsigned>(run);
      else if (run <= 18) ++tFreq[1];
      else if (run == 19) {
        ++tFreq[0];
        ++tFreq[1];
      } else ++tFreq[2];
    }
    const int tRoot = codeLengths(tFreq, tLen);
    const std::vector<unsigned> tCode = canonicalCodes(tLen);
    if (tRoot < 0) writePtLengths(out, tLen, kTBit, 3);
    else {
      out.put(kTBit, 0);
      out.put(kTBit, static_cast<unsigned>(tRoot));
    }
    auto putT = [&](int t) { out.put(tLen[static_cast<std::size_t>(t)], tCode[static_cast<std::size_t>(t)]); };
    out.put(kCBit, static_cast<unsigned>(n));
    for (int i = 0; i < n;) {
      const int k = cLen[static_cast<std::size_t>(i++)];
      if (k != 0) {
        putT(k + 2);
        continue;
      }
      int run = 1;
      while (i < n && cLen[static_cast<std::size_t>(i)] == 0) {
        ++i;
        ++run;
      }
      if (run <= 2) {
        for (int j = 0; j < run; ++j) putT(0);
      } else if (run <= 18) {
        putT(1);
        out.put(4, static_cast<unsigned>(run - 3));
      } else if (run == 19) {
        putT(0);
        putT(1);
        out.put(4, 15);
      } else {
        putT(2);
        out.put(kCBit, static_cast<unsigned>(run - 20));
      }
    }
  } else {
    out.put(kTBit, 0);
    out.put(kTBit, 0);
    out.put(kCBit, 0);
    out.put(kCBit, static_cast<unsigned>(cRoot));
  }

  const int pRoot = codeLengths(pFreq, pLen);
  const std::vector<unsigned> pCode = canonicalCodes(pLen);
  if (pRoot < 0) writePtLengths(out, pLen, kPBit, -1);
  else {
    out.put(kPBit, 0);
    out.put(kPBit, static_cast<unsigned>(pRoot));
  }

  for (const Code& k : codes) {
    out.put(cLen[k.c], cCode[k.c]);
    if (k.c < 256) continue;
    const int pc = distanceCode(k.p);
    out.put(pLen[static_cast<std::size_t>(pc)], pCode[static_cast<std::size_t>(pc)]);
    if (pc > 1) out.put(pc - 1, k.p & ((1U << (pc - 1)) - 1));
  }
}

}  // namespace lh5

// The window slides through a buffer of two halves: once the position has moved far enough into
// the upper half, the upper half moves down and every chain entry with it (entries that fall out
// lie farther back than the dictionary reaches). A position is coded only once the longest match
// and the hashes of its bytes are in the buffer, or the input has ended, so the codes are the
// ones a pass over the whole input in one piece would choose.
struct Lh5Packer::State {
  using BitWriter = lh5::BitWriter;
  using Code = lh5::Code;
  static constexpr int kMaxMatch = lh5::kMaxMatch;
  static constexpr int kThreshold = lh5::kThreshold;
  static constexpr int kDicSize = lh5::kDicSize;
  static constexpr int kChainLimit = lh5::kChainLimit;
  static constexpr std::size_t kBlockCodes = lh5::kBlockCodes;
  static constexpr int kHashBits = 15;
  static constexpr std::size_t kHalf = 1U << 16;
  static constexpr std::size_t kBuffer = 2 * kHalf;
  static constexpr std::size_t kLookahead = kMaxMatch + kThreshold;

  explicit State(Sink s) : sink(std::move(s)), writer(out) {
    buffer.resize(kBuffer);
    head.assign(1U << kHashBits, -1);
    prev.assign(kBuffer, -1);
    block.reserve(kBlockCodes);
  }

  Sink sink;
  std::vector<unsigned char> out;
  BitWriter writer;
  std::vector<unsigned char> buffer;
  std::vector<int> head, prev;
  std::vector<Code> block;
  std::size_t pos = 0, end = 0;
  bool finished = false;

  unsigned hashAt(std::size_t i) const {
    return ((static_cast<unsigned>(buffer[i]) << 10) ^ (static_cast<unsigned>(buffer[i + 1]) << 5) ^ buffer[i + 2]) &
           ((1U << kHashBits) - 1);
  }
  void insert(std::size_t i) {
    if (i + 2 >= end) return;  // only at the very end of the input
    const unsigned h = hashAt(i);
    prev[i] = head[h];
    head[h] = static_cast<int>(i);
  }
  void drain() {
    if (out.empty()) return;
    sink(out.data(), out.size());
    out.clear();
  }
  void slide() {
    std::copy(buffer.begin() + static_cast<long>(kHalf), buffer.begin() + static_cast<long>(end), buffer.begin());
    auto down = [](int v) { return v >= static_cast<int>(kHalf) ? v - static_cast<int>(kHalf) : -1; };
    for (int& h : head) h = down(h);
    for (std::size_t j = 0; j < kHalf; ++j) prev[j] = down(prev[j + kHalf]);
    std::fill(prev.begin() + static_cast<long>(kHalf), prev.end(), -1);
    pos -= kHalf;
    end -= kHalf;
  }
  // How many of the first `limit` bytes at a and b agree, compared eight at a time.
  static std::size_t matchLength(const unsigned char* a, const unsigned char* b, std::size_t limit) {
    std::size_t l = 0;
    while (l + 8 <= limit) {
      std::uint64_t x, y;
      std::memcpy(&x, a + l, 8);
      std::memcpy(&y, b + l, 8);
      if (x != y) {
        const int bits = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
        return l + static_cast<std::size_t>(bits / 8);
      }
      l += 8;
    }
    while (l < limit && a[l] == b[l]) ++l;
    return l;
  }
  void step() {
    int bestLen = 0;
    std::size_t bestPos = 0;
    if (pos + kThreshold <= end) {
      const std::size_t limit = std::min<std::size_t>(kMaxMatch, end - pos);
      int chain = kChainLimit;
      const unsigned char* here = buffer.data() + pos;
      for (int cand = head[hashAt(pos)]; cand >= 0 && chain-- > 0; cand = prev[static_cast<std::size_t>(cand)]) {
        const std::size_t c = static_cast<std::size_t>(cand);
        if (pos - c > static_cast<std::size_t>(kDicSize)) break;
        const unsigned char* there = buffer.data() + c;
        // A candidate that differs at the best length so far cannot be longer.
        if (there[bestLen] != here[bestLen]) continue;
        const std::size_t l = matchLength(there, here, limit);
        if (static_cast<int>(l) > bestLen) {
          bestLen = static_cast<int>(l);
          bestPos = c;
          if (l == limit) break;
        }
      }
    }
    if (bestLen >= kThreshold) {
      block.push_back({static_cast<std::uint16_t>(bestLen - kThreshold + 256), static_cast<std::uint16_t>(pos - bestPos - 1)});
      for (int k = 0; k < bestLen; ++k) insert(pos + static_cast<std::size_t>(k));
      pos += static_cast<std::size_t>(bestLen);
    } else {
      block.push_back({buffer[pos], 0});
      insert(pos);
      ++pos;
    }
    if (block.size() == kBlockCodes) {
      lh5::sendBlock(writer, block);
      block.clear();
      drain();
    }
  }
  void code() {
    while (pos < end && (finished || end - pos >= kLookahead)) step();
  }
};

Lh5Packer::Lh5Packer(Sink sink) : state_(std::make_unique<State>(std::move(sink))) {}
Lh5Packer::~Lh5Packer() = default;

void Lh5Packer::feed(const unsigned char* data, std::size_t size) {
  State& s = *state_;
  if (s.finished) throw LhaError("packing has already ended");
  while (size > 0) {
    if (s.end == State::kBuffer) {
      // The position is within a lookahead of the end here, far into the upper half.
      s.slide();
    }
    const std::size_t n = std::min(size, State::kBuffer - s.end);
    std::copy(data, data + n, s.buffer.begin() + static_cast<long>(s.end));
    s.end += n;
    data += n;
    size -= n;
    s.code();
  }
}

void Lh5Packer::finish() {
  State& s = *state_;
  if (s.finished) return;
  s.finished = true;
  s.code();
  if (!s.block.empty()) lh5::sendBlock(s.writer, s.block);
  s.block.clear();
  s.writer.flush();
  s.drain();
}

std::vector<unsigned char> lh5Pack(const std::vector<unsigned char>& data) {
  std::vector<unsigned char> packed;
  Lh5Packer packer([&](const unsigned char* p, std::size_t n) { packed.insert(packed.end(), p, p + n); });
  packer.feed(data.data(), data.size());
  packer.finish();
  return packed;
}

// Eight bytes a step: table k gives the remainder of a byte followed by k zero bytes.
unsigned short lhaCrc16(const unsigned char* data, std::size_t size, unsigned short crc) {
  static const std::array<std::array<unsigned short, 256>, 8> table = [] {
    std::array<std::array<unsigned short, 256>, 8> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001U : r >> 1;
      t[0][i] = static_cast<unsigned short>(r);
    }
    for (std::size_t k = 1; k < 8; ++k)
      for (unsigned i = 0; i < 256; ++i)
        t[k][i] = static_cast<unsigned short>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFU]);
    return t;
  }();
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    const unsigned x = crc ^ (static_cast<unsigned>(data[i]) | static_cast<unsigned>(data[i + 1]) << 8);
    crc = static_cast<unsigned short>(table[7][x & 0xFFU] ^ table[6][x >> 8] ^ table[5][data[i + 2]] ^ table[4][data[i + 3]] ^
                                      table[3][data[i + 4]] ^ table[2][data[i + 5]] ^ table[1][data[i + 6]] ^
                                      table[0][data[i + 7]]);
  }
  for (; i < size; ++i) crc = static_cast<unsigned short>(table[0][(crc ^ data[i]) & 0xFFU] ^ (crc >> 8));
  return crc;
}

}  // namespace platform::archive
