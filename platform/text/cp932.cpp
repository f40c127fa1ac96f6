/*
 * Converts text between UTF-8 and CP932 with iconv, and reads and writes CP932 files on top of
 * that. Outgoing text gets "\r\n" line ends before encoding, and incoming text is decoded first
 * and then brought to "\n". Conversion failures are thrown as exceptions that give the place of
 * the bad character or byte, and the file functions add the path and line. Cp932FileWriter does
 * the same piece by piece, carrying a line count from call to call for its messages, and needs a
 * commit() at the end.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>

#include "platform/text/utf8.h"

namespace platform::text {

namespace {

// One iconv descriptor per thread and direction, opened on first use. iconv descriptors keep
// shift state and must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // When this throws, the destructor does not run, so iconv_close never sees the invalid
    // descriptor.
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw TextEncodingError(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of in; on failure returns false with errno set and badOffset at the first byte
  // that did not convert.
  bool run(std::string_view in, std::string& out, std::size_t maxGrowth, std::size_t& badOffset) {
    // Puts the descriptor back to its initial state, since an earlier run may have stopped in the
    // middle of its input.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // maxGrowth is the expected number of output bytes per input byte; the 16 spare bytes keep the
    // buffer from being empty.
    out.resize(in.size() * maxGrowth + 16);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
      if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        // The output is full but the input pointer already stands after what was converted.
        // Resizing may move the buffer, so the output pointer is rebuilt from the count of bytes
        // used and the loop goes on from there.
        if (errno == E2BIG) {
          const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
          out.resize(out.size() * 2);
          outPtr = out.data() + used;
          outLeft = out.size() - used;
          continue;
        }
        // iconv leaves the input pointer at the start of the sequence it could not convert, which
        // makes the difference the offset of the bad character.
        badOffset = static_cast<std::size_t>(inPtr - in.data());
        return false;
      }
    }
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& toCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& fromCp932() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

std::string describe(char32_t c) {
  std::string shown;
  // Control characters and the like would not show in a message; the code names them.
  if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
    shown = "「";
    appendUtf8(shown, c);
    shown += "」";
  }
  return shown + "(" + codePointName(c) + ")";
}

std::string withFile(const std::filesystem::path& path, const std::string& what) {
  return "ファイル「" + path.string() + "」: " + what;
}

[[noreturn]] void throwIo(const std::filesystem::path& path, const char* doing) {
  // errno is taken first because building the message may change it.
  const int err = errno;
  throw std::system_error(err, std::generic_category(),
                          withFile(path, std::string(doing)));
}

// "\n" and "\r\n" to "\r\n"; a lone "\r" stays as it is.
std::string toCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a "\n" without a "\r" before it gets one, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and text
    // already in this form is unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throwIo(path, "開けません");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throwIo(path, "読めません");
  return bytes;
}

}  // namespace

UnmappableCharacter::UnmappableCharacter(char32_t c, std::size_t pos, const std::string& where)
    : TextEncodingError(where + std::to_string(pos) + " 文字目の " + describe(c) +
                        " は Shift-JIS (CP932) で表せない文字です。"),
      codePoint(c),
      position(pos) {}

MalformedText::MalformedText(const std::string& what, std::size_t off)
    : TextEncodingError(what), offset(off) {}

// Pads to at least four hex digits: 0x41 gives U+0041 and 0x20BB7 gives U+20BB7. The longest
// result, eight digits, still fits the buffer.
std::string codePointName(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

std::string utf8ToCp932(std::string_view utf8) {
  std::string out;
  std::size_t bad = 0;
  // A growth of 1 is enough, as no character takes more bytes in CP932 than in UTF-8.
  if (toCp932().run(utf8, out, 1, bad)) return out;
  std::size_t pos = bad;
  const char32_t c = nextCodePoint(utf8, pos);
  // EINVAL from iconv means the input ends in the middle of a character. This and bytes that do
  // not decode are malformed UTF-8, kept apart from a sound character that CP932 lacks.
  if (isEscapedByte(c) || errno == EINVAL)
    throw MalformedText("UTF-8 として正しくないバイトがあります（" + std::to_string(bad + 1) +
                            " バイト目）。",
                        bad);
  // Turns the byte offset into a character position counted from 1: after two three-byte
  // characters bad is 6, and the loop steps 0, 3, 6 to reach position 3.
  std::size_t position = 1;
  for (std::size_t p = 0; p < bad; ++position) nextCodePoint(utf8, p);
  throw UnmappableCharacter(c, position);
}

std::string cp932ToUtf8(std::string_view cp932) {
  // Plain ASCII (most stored texts, and every empty one) is the same bytes in both.
  if (std::all_of(cp932.begin(), cp932.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(cp932);
  std::string out;
  std::size_t bad = 0;
  // A half-width katakana is one byte in CP932 and three in UTF-8, hence the growth of 3.
  if (fromCp932().run(cp932, out, 3, bad)) return out;
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(cp932[bad]));
  throw MalformedText("Shift-JIS (CP932) として読めないバイト " + std::string(buf) + " があります（" +
                          std::to_string(bad + 1) + " バイト目）。",
                      bad);
}

bool hasCp932Form(char32_t c) {
  std::string one;
  appendUtf8(one, c);
  // Escaped bytes, surrogates and values past U+10FFFF are not characters, so they are answered
  // here without asking iconv.
  if (isEscapedByte(c) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
  std::string out;
  std::size_t bad = 0;
  return toCp932().run(one, out, 1, bad);
}

// Finds the gap without throwing, for callers that want to check a text beforehand. The place is
// counted in characters from 1, as in UnmappableCharacter; ASCII is counted but skips the
// conversion.
std::optional<Cp932Gap> firstWithoutCp932Form(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, pos);
    ++n;
    if (c >= 0x80 && !hasCp932Form(c)) return Cp932Gap{n, c};
  }
  return std::nullopt;
}

// --- Files ---------------------------------------------------------------------------------

namespace {

// A failed whole write as the writers of this file report it: the error and the file named.
[[noreturn]] void throwWrite(const platform::files::disk::WholeFileWriter& out) {
  const std::error_code ec = out.error();
  // EIO stands in when the writer failed without an error code, so the exception does not carry a
  // code meaning success.
  throw std::system_error(ec ? ec : std::error_code(EIO, std::generic_category()), withFile(out.target(), "書き込めません"));
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  platform::files::disk::WholeFileWriter out(path);
  out.write(bytes);
  if (!out.commit()) throwWrite(out);
}

// Converts text bound for a file; an unmappable character is reported with the file, the line
// (counted from firstLine) and its place in that line.
std::string encodeForFile(const std::filesystem::path& path, std::string_view utf8, std::size_t firstLine) {
  try {
    return utf8ToCp932(utf8);
  } catch (const UnmappableCharacter& e) {
    std::size_t line = firstLine, column = 1, p = 0;
    for (std::size_t n = 1; n < e.position && p < utf8.size(); ++n) {
      if (nextCodePoint(utf8, p) == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw UnmappableCharacter(e.codePoint, column,
                              withFile(path, std::to_string(line) + " 行目の"));
  } catch (const MalformedText& e) {
    // The offset stays a byte offset into the UTF-8 text given here, which for callers using
    // toCrLf is the text after its line ends were changed.
    throw MalformedText(withFile(path, e.what()), e.offset);
  }
}

std::size_t countLineEnds(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void writeCp932File(const std::filesystem::path& path, std::string_view utf8Text) {
  writeBytes(path, encodeForFile(path, toCrLf(utf8Text), 1));
}

// Writes nothing: path serves only the error messages. Every line gets a "\r\n", the last one too,
// and no lines give an empty result. A "\n" inside a line is kept as it is.
std::string cp932LinesFor(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += "\r\n";
  }
  return encodeForFile(path, text, 1);
}

void writeCp932Lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  writeBytes(path, cp932LinesFor(path, lines));
}

Cp932FileWriter::Cp932FileWriter(std::filesystem::path path) : out_(std::move(path)) {
  // An output that could not be set up is reported here, before any text is handed over.
  if (!out_.ok()) throwWrite(out_);
}

Cp932FileWriter::~Cp932FileWriter() = default;

void Cp932FileWriter::put(std::string_view utf8Text) {
  if (committed_) throw std::logic_error("Cp932FileWriter: write after commit");
  const std::string crlf = toCrLf(utf8Text);
  // Encoding comes before writing, so a text that cannot be encoded adds no bytes and leaves the
  // line count alone.
  const std::string bytes = encodeForFile(out_.target(), crlf, line_);
  if (!out_.write(bytes)) throwWrite(out_);
  // The next put starts its error messages from this line. Text without a line end leaves the
  // count unchanged, but columns are counted from the start of each put.
  line_ += countLineEnds(crlf);
}

void Cp932FileWriter::writeLine(std::string_view utf8Line) {
  std::string line(utf8Line);
  line += "\r\n";
  put(line);
}

void Cp932FileWriter::write(std::string_view utf8Text) { put(utf8Text); }

// The bytes go out without conversion or checking, so they must already be CP932. The count rises
// by one whatever they hold, which keeps later line numbers right only if they are a single line.
void Cp932FileWriter::writeBytesLine(std::string_view cp932Bytes) {
  if (committed_) throw std::logic_error("Cp932FileWriter: write after commit");
  if (!out_.write(cp932Bytes) || !out_.write("\r\n")) throwWrite(out_);
  ++line_;
}

void Cp932FileWriter::commit() {
  // A second commit does nothing. After a failed one committed_ is still false, since the
  // exception leaves before it is set.
  if (committed_) return;
  if (!out_.commit()) throwWrite(out_);
  committed_ = true;
}

std::string readCp932File(const std::filesystem::path& path) { return cp932TextOf(readAll(path), path); }

std::string cp932TextOf(const std::string& bytes, const std::filesystem::path& path) {
  std::string text;
  try {
    text = cp932ToUtf8(bytes);
  } catch (const MalformedText& e) {
    const std::size_t line = countLineEnds(std::string_view(bytes).substr(0, e.offset)) + 1;
    throw MalformedText(withFile(path, std::to_string(line) + " 行目: " + e.what()), e.offset);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both "\r\n" and a lone "\r" become one "\n", so "a\r\nb\rc" is read as "a\nb\nc".
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> readCp932Lines(const std::filesystem::path& path) { return cp932LinesOf(readAll(path), path); }

std::vector<std::string> cp932LinesOf(const std::string& bytes, const std::filesystem::path& path) {
  const std::string text = cp932TextOf(bytes, path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end closes a line and does not open another: "a\n\nb" gives "a", "" and "b", "a\n"
  // gives just "a", and an empty text gives no lines.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace platform::text
