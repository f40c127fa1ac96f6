#include "platform/report/core/page_spool.h"

#include <cstring>

#include "platform/files/disk/scratch_file.h"

namespace platform::report::core {

namespace {

// Every field of a draw operation is written and read back below: a field added to DrawOp
// changes its size, and must be added there too (the spooled pages are the pages).
static_assert(sizeof(DrawOp) == 144 || sizeof(void*) != 8, "a field of DrawOp added: spool it in page() and readPage()");

// Names past this many are written out in full: a builder that named its controls anew on
// every page would otherwise grow the table with the pages.
constexpr std::uint32_t kNameRoom = 4096;

void putNumber(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void putInt(std::string& out, long long v) {
  putNumber(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void putText(std::string& out, const std::string& s) {
  putNumber(out, s.size());
  out += s;
}

void putDouble(std::string& out, double d) {
  char bytes[sizeof d];
  std::memcpy(bytes, &d, sizeof d);
  out.append(bytes, sizeof d);
}

// A page's bytes read back; every read fails once the bytes run out or hold what no page wrote.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool good() const { return good_; }
  bool atEnd() const { return p_ == end_; }
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) break;
      const auto b = static_cast<unsigned char>(*p_++);
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    good_ = false;
    return 0;
  }
  long long integer() {
    const std::uint64_t z = number();
    return static_cast<long long>((z >> 1) ^ (~(z & 1) + 1));
  }
  int small() {
    const long long v = integer();
    if (v < INT32_MIN || v > INT32_MAX) good_ = false;
    return good_ ? static_cast<int>(v) : 0;
  }
  std::string text() {
    const std::uint64_t n = number();
    if (!good_ || n > static_cast<std::uint64_t>(end_ - p_)) {
      good_ = false;
      return {};
    }
    std::string s(p_, static_cast<std::size_t>(n));
    p_ += n;
    return s;
  }
  double real() {
    double d = 0;
    if (end_ - p_ < static_cast<std::ptrdiff_t>(sizeof d)) {
      good_ = false;
      return 0;
    }
    std::memcpy(&d, p_, sizeof d);
    p_ += sizeof d;
    return d;
  }
  unsigned char byte() {
    if (p_ == end_) {
      good_ = false;
      return 0;
    }
    return static_cast<unsigned char>(*p_++);
  }

 private:
  const char* p_;
  const char* end_;
  bool good_ = true;
};

}  // namespace

PageSpool::PageSpool(std::filesystem::path folder) : folder_(std::move(folder)) {}

PageSpool::~PageSpool() = default;

bool PageSpool::fail(const std::string& why) {
  if (error_.empty()) {
    error_ = why;
    if (file_ && !file_->errorText().empty()) error_ += "\n" + file_->errorText();
  }
  return false;
}

std::uint32_t PageSpool::nameId(const std::string& s) {
  if (const auto it = ids_.find(s); it != ids_.end()) return it->second;
  if (names_.size() >= kNameRoom) return 0;
  names_.push_back(s);
  const auto id = static_cast<std::uint32_t>(names_.size());
  ids_.emplace(s, id);
  return id;
}

// A name as its number in the table (1 and up), or 0 and the name in full.
void PageSpool::putName(std::string& out, const std::string& s) {
  const std::uint32_t id = nameId(s);
  putNumber(out, id);
  if (id == 0) putText(out, s);
}

bool PageSpool::page(Page&& p) {
  if (failed()) return false;
  if (!file_) {
    file_ = std::make_unique<files::disk::ScratchFile>(folder_);
    if (!file_->ok()) return fail("印刷する頁の一時ファイルを作れませんでした。");
  }
  buffer_.clear();
  putNumber(buffer_, p.ops.size());
  for (const DrawOp& op : p.ops) {
    buffer_.push_back(static_cast<char>(op.kind));
    putName(buffer_, op.name);
    putInt(buffer_, op.x);
    putInt(buffer_, op.y);
    putInt(buffer_, op.w);
    putInt(buffer_, op.h);
    putText(buffer_, op.text);
    putName(buffer_, op.font);
    putDouble(buffer_, op.size);
    buffer_.push_back(static_cast<char>(op.align));
    buffer_.push_back(static_cast<char>(op.style));
    putInt(buffer_, op.weight);
  }
  if (!file_->append(buffer_)) return fail("印刷する頁を一時ファイルに書き出せませんでした。");
  ends_.push_back(file_->size());
  return true;
}

bool PageSpool::readPage(int index, Page& page) {
  const std::uint64_t from = index == 0 ? 0 : ends_[static_cast<std::size_t>(index - 1)];
  const std::uint64_t to = ends_[static_cast<std::size_t>(index)];
  if (!file_->read(from, static_cast<std::size_t>(to - from), buffer_)) return false;
  Reader in(buffer_);
  const auto name = [&]() -> std::string {
    const std::uint64_t id = in.number();
    if (id == 0) return in.text();
    if (id > names_.size()) {
      in.text();  // never written so: the read fails below
      return {};
    }
    return names_[static_cast<std::size_t>(id - 1)];
  };
  const std::uint64_t count = in.number();
  page.ops.clear();
  page.ops.reserve(in.good() && count <= buffer_.size() ? static_cast<std::size_t>(count) : 0);
  for (std::uint64_t i = 0; i < count && in.good(); ++i) {
    DrawOp op;
    const unsigned char kind = in.byte();
    op.kind = kind == 0 ? DrawOp::Kind::Text : DrawOp::Kind::Line;
    op.name = name();
    op.x = in.small();
    op.y = in.small();
    op.w = in.small();
    op.h = in.small();
    op.text = in.text();
    op.font = name();
    op.size = in.real();
    const unsigned char align = in.byte(), style = in.byte();
    op.align = static_cast<Align>(align);
    op.style = static_cast<LineStyle>(style);
    op.weight = in.small();
    if (kind > 1 || align > 2 || style > 1) break;
    page.ops.push_back(std::move(op));
  }
  return in.good() && in.atEnd() && page.ops.size() == count;
}

bool PageSpool::sendTo(PageSink& to) {
  if (failed()) return false;
  for (int i = 0; i < count(); ++i) {
    Page p;
    if (!readPage(i, p)) return fail("印刷する頁を一時ファイルから読み戻せませんでした。");
    if (!to.page(std::move(p))) return false;
  }
  return true;
}

void PageSpool::clear() {
  ends_.clear();
  // A work file that failed is let go: the next page makes a new one.
  if (failed() || (file_ && !file_->clear())) file_.reset();
  error_.clear();
}

}  // namespace platform::report::core
