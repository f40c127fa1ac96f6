// Reading a query through its parts: the key rows first (a small snapshot), then one run of the
// part statement per key row. Helper connections to the same file read the parts ahead, each in
// a thread of its own, while the caller takes them in order; without helpers the caller's own
// statement, prepared once and bound again for each key, reads them one by one.
#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <queue>
#include <system_error>
#include <thread>

#include "estimator/output/queries/print_settings.h"
#include "platform/db/transaction_scope.h"
#include "platform/text/width.h"

namespace estimator::output::queries {

namespace {

using platform::db::Connection;
using platform::db::Rows;
using platform::db::Statement;
using platform::db::Value;

unsigned defaultReaders() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::min(cores > 1 ? cores - 1 : 0u, 8u);
}

std::atomic<unsigned>& readers() {
  static std::atomic<unsigned> n{defaultReaders()};
  return n;
}

// A helper gives up at once when another connection's lock is in its way (a save waiting for
// the readers to finish): the caller then reads what is left itself, so a waiting save waits no
// longer than for a read on one connection.
constexpr int kHelperBusyMilliseconds = 50;

// How many parts a streamed read lets the helpers read ahead of the one it hands out, per helper:
// enough to keep them busy, few enough that a slow reader does not hold the whole result.
constexpr std::size_t kLeadPerHelper = 2;

// How many values the parts handed out one at a time (PartPieces) may hold read ahead (those
// being read counted as the largest read): about 25 MB of fields, whatever the size of the parts,
// so that a large building's print holds ahead what a small one's does, smaller parts more of
// them. Six parts of a full piece, enough for the helpers to keep ahead of the lines.
constexpr std::size_t kPiecesAheadValues = 600'000;

// How many emptied pieces a read keeps for the helpers to fill again, beyond the ones in use:
// what the pieces hold is then room taken once, reused part after part, never freed and taken
// again in each helper's own heap (which kept it resident, more the longer the read ran).
constexpr std::size_t kSparePieces = 2;

void bindKey(Statement& part, const PartedRead& p, const Rows& keys, std::size_t k) {
  part.bindAll(p.partArgs);
  const int base = static_cast<int>(p.partArgs.size());
  const auto key = keys[k];
  for (std::size_t i = 0; i < key.size(); ++i) part.bind(base + 1 + static_cast<int>(i), key[i]);
}

}  // namespace

// The merge terms of every row of a part as byte strings whose plain order is the engine's order
// of the terms: Null, then numbers (by their value as a double: the codes merged by are small
// whole numbers), then texts (by the text collation's key, or as they are). Made once per row by
// whoever reads the part, so that the merge compares bytes.
class MergeKeys {
 public:
  MergeKeys() = default;
  MergeKeys(const Rows& rows, const std::vector<MergeTerm>& terms) {
    if (terms.empty() || rows.empty()) return;
    std::vector<std::pair<std::size_t, bool>> columns;
    for (const auto& t : terms) {
      const int i = rows.columnIndex(t.column);
      if (i < 0) throw platform::db::Error(platform::db::ErrorKind::Sql, "no such column to merge by: " + t.column);
      columns.emplace_back(static_cast<std::size_t>(i), t.textCollation);
    }
    end_.reserve(rows.size());
    for (const auto row : rows) {
      for (const auto& [column, text] : columns) append(row[column], text);
      end_.push_back(bytes_.size());
    }
  }
  std::string_view at(std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : end_[i - 1];
    return std::string_view(bytes_).substr(from, end_[i] - from);
  }

 private:
  void append(const Value& v, bool textCollation) {
    if (platform::db::isNull(v)) {
      bytes_ += '\x01';
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      bytes_ += '\x03';
      // Each zero byte is followed by 0xFF and the text ends in two zeros, so that a text sorts
      // before every longer text it begins.
      for (const char c : textCollation ? platform::text::collationKey(*t) : *t) {
        bytes_ += c;
        if (c == '\0') bytes_ += '\xFF';
      }
      bytes_.append(2, '\0');
    } else {
      double d = std::holds_alternative<std::int64_t>(v) ? static_cast<double>(std::get<std::int64_t>(v)) : platform::db::asDouble(v);
      if (d == 0) d = 0;  // -0 and 0 are one value
      std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
      bits = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
      bytes_ += '\x02';
      for (int shift = 56; shift >= 0; shift -= 8) bytes_ += static_cast<char>((bits >> shift) & 0xFF);
    }
  }

  std::string bytes_;
  std::vector<std::size_t> end_;
};

// The parts read ahead, named outside the file's anonymous namespace since PartPieces holds them.
namespace ahead {

struct Part {
  Rows rows;
  MergeKeys keys;
};

// into: rows of this statement emptied with their room kept, or none.
Part readPart(Statement& part, const PartedRead& p, const Rows& keys, std::size_t k, Rows into = Rows()) {
  bindKey(part, p, keys, k);
  Part read;
  read.rows = std::move(into);
  part.fetchInto(read.rows);
  read.keys = MergeKeys(read.rows, p.merge);
  return read;
}

// The parts of one read, read ahead by helper threads on connections of their own. The caller
// takes them in order; a part no helper read (the helper could not open the file, met a lock or
// failed) is read by the caller's statement when it is taken, so a helper's trouble costs time,
// never rows. The caller's read transaction, open before the helpers start, keeps writers out
// until every part is read: the helpers see the state of the file the caller sees.
class PartsAhead {
 public:
  // lead: how many parts may be read beyond the last one taken (0: no limit).
  // partTransactions: each part read in a transaction of its own, none held between parts (else
  // one for all, which the caller's own keeps consistent with what it reads).
  // budget: how many values the parts read ahead and not yet taken may hold, those being read
  // counted as large as the largest read so far (0: no limit). The part the caller takes next is
  // always read, so a part larger than the budget costs time, never a stall.
  PartsAhead(const std::filesystem::path& file, const PartedRead& p, const Rows& keys, unsigned helpers, std::size_t lead,
             bool partTransactions = false, std::size_t budget = 0)
      : file_(file), p_(p), keys_(keys), lead_(lead), budget_(budget), partTransactions_(partTransactions), state_(keys.size(), State::Pending),
        parts_(keys.size()) {
    running_ = helpers;
    for (unsigned i = 0; i < helpers; ++i) {
      try {
        threads_.emplace_back([this] { help(); });
      } catch (const std::system_error&) {
        const std::lock_guard lock(m_);
        running_ -= helpers - i;
        break;
      }
    }
  }
  PartsAhead(const PartsAhead&) = delete;
  PartsAhead& operator=(const PartsAhead&) = delete;
  ~PartsAhead() {
    {
      const std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }

  // Part k; own is the caller's part statement, for a part no helper read.
  Part take(std::size_t k, Statement& own) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return state_[k] == State::Read || state_[k] == State::Failed || (state_[k] == State::Pending && running_ == 0); });
    const bool read = state_[k] == State::Read;
    Part part = read ? std::move(parts_[k]) : Part();
    if (read) held_ -= valuesOf(part.rows);
    state_[k] = State::Taken;
    taken_ = std::max(taken_, k + 1);
    next_ = std::max(next_, k + 1);
    lock.unlock();
    cv_.notify_all();
    return read ? std::move(part) : readPart(own, p_, keys_, k);
  }

  // Rows of a part taken, emptied with their room kept (Rows::clearKeepingStorage), for a
  // helper to read a later part into; beyond a few spare ones they are freed.
  void giveBack(Rows&& rows) {
    const std::lock_guard lock(m_);
    if (spare_.size() < kSparePieces + threads_.size()) spare_.push_back(std::move(rows));
  }

 private:
  enum class State { Pending, Reading, Read, Failed, Taken };

  void help() {
    try {
      Connection reader = Connection::openReader(file_, kHelperBusyMilliseconds);
      Statement part = reader.prepare(p_.part);
      std::optional<platform::db::Transaction> tx;
      if (!partTransactions_) tx.emplace(reader.begin());
      Rows into;  // a spare piece to read the next part into
      for (;;) {
        std::size_t k = 0;
        {
          std::unique_lock lock(m_);
          cv_.wait(lock, [&] { return stop_ || next_ >= state_.size() || mayReadNext(); });
          if (stop_ || next_ >= state_.size()) break;
          k = next_++;
          state_[k] = State::Reading;
          ++reading_;
          if (!spare_.empty()) {
            into = std::move(spare_.back());
            spare_.pop_back();
          }
        }
        try {
          std::optional<platform::db::Transaction> own;
          if (partTransactions_) own.emplace(reader.begin());
          Part read = readPart(part, p_, keys_, k, std::move(into));
          into = Rows();
          if (own) own->commit();
          const std::lock_guard lock(m_);
          const std::size_t values = valuesOf(read.rows);
          held_ += values;
          largest_ = std::max(largest_, values);
          --reading_;
          parts_[k] = std::move(read);
          state_[k] = State::Read;
        } catch (...) {
          {
            const std::lock_guard lock(m_);
            --reading_;
            state_[k] = State::Failed;
          }
          throw;
        }
        cv_.notify_all();
      }
    } catch (...) {
      // The part it held is marked failed and the caller reads it; the others stay for the
      // other helpers or the caller.
    }
    {
      const std::lock_guard lock(m_);
      --running_;
    }
    cv_.notify_all();
  }

  static std::size_t valuesOf(const Rows& rows) { return rows.size() * std::max<std::size_t>(rows.columns().size(), 1); }

  // Whether a helper may take up the next part (the lock held): the caller's next one always;
  // another within the lead and, with a budget, when what is held ahead leaves room for it.
  bool mayReadNext() const {
    if (next_ <= taken_) return true;
    if (lead_ != 0 && next_ >= taken_ + lead_) return false;
    return budget_ == 0 || held_ + (reading_ + 1) * largest_ <= budget_;
  }

  const std::filesystem::path file_;
  const PartedRead& p_;
  const Rows& keys_;
  const std::size_t lead_;
  const std::size_t budget_;
  const bool partTransactions_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<State> state_;
  std::vector<Part> parts_;
  std::size_t next_ = 0;   // the lowest part no helper has taken up
  std::size_t taken_ = 0;  // the parts the caller has taken
  std::size_t held_ = 0;     // the values of the parts read and not taken
  std::size_t largest_ = 0;  // the values of the largest part read
  std::size_t reading_ = 0;  // the parts being read
  std::vector<Rows> spare_;  // pieces given back, emptied, to be read into again
  unsigned running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace ahead

namespace {

using ahead::Part;
using ahead::PartsAhead;
using ahead::readPart;

// Whether helper connections can read the parts: a file on disk, and no transaction of the
// caller's (its changes would be invisible to them).
bool helpersCan(Connection& project) {
  if (readers() == 0 || project.inTransaction()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(project.file(), ec);
}

// Hands fn the rows of parts in merged order (part index, row index); fn returns false to stop.
template <class Fn>
void mergeParts(const std::vector<Part>& parts, Fn&& fn) {
  using Head = std::pair<std::size_t, std::size_t>;  // (part, row)
  auto after = [&](const Head& a, const Head& b) {
    const int c = parts[a.first].keys.at(a.second).compare(parts[b.first].keys.at(b.second));
    return c != 0 ? c > 0 : a.first > b.first;
  };
  std::priority_queue<Head, std::vector<Head>, decltype(after)> heads(after);
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!parts[i].rows.empty()) heads.emplace(i, 0);
  while (!heads.empty()) {
    const Head h = heads.top();
    heads.pop();
    if (!fn(h.first, h.second)) return;
    if (h.second + 1 < parts[h.first].rows.size()) heads.emplace(h.first, h.second + 1);
  }
}

// One read through the parts, in the caller's read transaction (opened here when none is).
class PartedReader {
 public:
  PartedReader(Connection& project, const PartedRead& p, bool helpers) : project_(project), p_(p), helpers_(helpers) {
    tx_.emplace(project, platform::db::TxMode::Deferred);
    keys_ = project.query(p.keys, p.keyArgs);
    own_.emplace(project.prepare(p.part));
  }
  ~PartedReader() {
    ahead_.reset();
    if (tx_) {
      try {
        tx_->commit();
      } catch (...) {
      }
    }
  }

  Statement& own() { return *own_; }
  std::size_t count() const { return keys_.size(); }
  bool ahead() const { return helpers_ && keys_.size() > 1; }

  // Starts the helpers (lead: see PartsAhead).
  void startHelpers(std::size_t lead) {
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(readers(), keys_.size()));
    ahead_ = std::make_unique<PartsAhead>(project_.file(), p_, keys_, helpers, lead == 0 ? 0 : lead * helpers);
  }
  Part take(std::size_t k) { return ahead_ ? ahead_->take(k, *own_) : readPart(*own_, p_, keys_, k); }
  void bind(std::size_t k) { bindKey(*own_, p_, keys_, k); }

  std::vector<Part> all() {
    startHelpers(0);
    std::vector<Part> parts;
    parts.reserve(count());
    for (std::size_t k = 0; k < count(); ++k) parts.push_back(take(k));
    return parts;
  }

 private:
  Connection& project_;
  const PartedRead& p_;
  const bool helpers_;
  std::optional<platform::db::TransactionScope> tx_;
  Rows keys_;
  std::optional<Statement> own_;
  std::unique_ptr<PartsAhead> ahead_;
};

// Whether the query is read through its parts; makes what they need.
bool byParts(Connection& project, const Query& q, bool helpers) {
  if (q.parts && !q.parts->merge.empty() && !helpers) return false;
  return readByParts(project, q);
}

// How many rows a stream takes from a statement at a time.
constexpr std::size_t kStreamPiece = 256;

}  // namespace

// A result copied in its order into a table of the connection's temporary database (a file of
// its own, not the project's) and read back a run of rowids at a time. The table's columns take
// the result's declared types, so that its fields read back as the result's do; it is dropped
// with the copy.
class StreamSpool {
 public:
  StreamSpool(Connection& project, Statement& shape) : project_(project) {
    static std::atomic<unsigned> made{0};
    name_ = "temp.\"行の写し" + std::to_string(++made) + "\"";
    const Rows columns = shape.noRows();
    std::string defs, params;
    for (std::size_t i = 0; i < columns.columns().size(); ++i) {
      const std::string& type = columns.declaredTypes()[i];
      // the types are the schema's; one that is not a plain type name is not spliced in
      if (type.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_(), ") != std::string::npos)
        throw platform::db::Error(platform::db::ErrorKind::Sql, "a column type that cannot be copied: " + type);
      defs += (i ? ", c" : "c") + std::to_string(i) + (type.empty() ? "" : " " + type);
      params += i ? ", ?" : "?";
      select_ += (i ? ", c" : "c") + std::to_string(i) + " AS \"" + quoted(columns.columns()[i]) + "\"";
    }
    project_.exec("CREATE TABLE " + name_ + " (" + defs + ")");
    created_ = true;
    insert_.emplace(project_.prepare("INSERT INTO " + name_ + " VALUES (" + params + ")"));
  }
  StreamSpool(const StreamSpool&) = delete;
  StreamSpool& operator=(const StreamSpool&) = delete;
  ~StreamSpool() {
    insert_.reset();
    if (!created_) return;
    // No table is dropped while another statement of the connection is open (a second stream):
    // then its rows are deleted, their pages free for the next copy, and the empty table stays
    // until the connection closes.
    try {
      project_.exec("DROP TABLE " + name_);
    } catch (...) {
      try {
        project_.exec("DELETE FROM " + name_);
      } catch (...) {  // the copy goes with the connection
      }
    }
  }
  // The statement's remaining rows copied after those copied before: the first and last rowid.
  std::pair<std::int64_t, std::int64_t> copy(Statement& st) {
    const std::int64_t first = next_;
    next_ += static_cast<std::int64_t>(st.copyRows(*insert_));
    return {first, next_ - 1};
  }
  // The rows copied in a run of rowids, in order.
  Statement reader(std::pair<std::int64_t, std::int64_t> run) {
    Statement st = project_.prepare("SELECT " + select_ + " FROM " + name_ + " WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid");
    st.bindAll({Value{run.first}, Value{run.second}});
    return st;
  }
  void closeInsert() { insert_.reset(); }

 private:
  static std::string quoted(const std::string& name) {
    std::string out;
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out;
  }
  Connection& project_;
  std::string name_, select_;
  bool created_ = false;
  std::optional<Statement> insert_;
  std::int64_t next_ = 1;
};

// The statements a stream reads: one for a plain read or for parts read one after another, one
// a part for a merged read (a heap of them, the part whose row comes first on top). They read the
// query's rows as copied into a temporary table when the stream opened: the project file is read,
// and its shared lock held, only while they are copied (as for a read into memory), never while a
// report is printed from them, so another user's save does not wait for the print to end.
struct RowStream::State {
  struct Source {
    Statement st;
    Rows rows;
    MergeKeys keys;
    std::size_t at = 0;
    bool more = true;  // the statement may give further rows
  };

  // Takes the source's next piece; false when it has no row left.
  bool fill(Source& src) const {
    src.rows = Rows();
    src.at = 0;
    if (src.more) src.more = src.st.fetchSome(src.rows, kStreamPiece);
    if (merged) src.keys = MergeKeys(src.rows, merge);
    return !src.rows.empty();
  }
  // Whether source a's row comes after source b's.
  bool after(std::size_t a, std::size_t b) const {
    const int c = sources[a].keys.at(sources[a].at).compare(sources[b].keys.at(sources[b].at));
    return c != 0 ? c > 0 : a > b;
  }
  void push(std::size_t i) {
    heap.push_back(i);
    std::push_heap(heap.begin(), heap.end(), [this](std::size_t a, std::size_t b) { return after(a, b); });
  }
  std::size_t pop() {
    std::pop_heap(heap.begin(), heap.end(), [this](std::size_t a, std::size_t b) { return after(a, b); });
    const std::size_t i = heap.back();
    heap.pop_back();
    return i;
  }

  std::unique_ptr<StreamSpool> spool;  // first, so that it goes last, after the statements reading it
  bool merged = false;
  std::vector<MergeTerm> merge;
  std::vector<Source> sources;
  std::vector<std::size_t> heap;
};

RowStream::RowStream(Connection& project, const Query& q) : s_(std::make_unique<State>()) {
  State& s = *s_;
  if (project.onServer()) {
    // The server's statement holds its whole result from the first step: that is the copy.
    Statement st = project.prepare(q.sql);
    st.bindAll(q.args);
    s.sources.push_back({std::move(st), Rows(), MergeKeys(), 0, true});
    s.fill(s.sources.back());
    return;
  }
  std::shared_ptr<const PartedRead> parts;
  if (readByParts(project, q)) parts = q.parts;
  // The copy in one transaction (or the caller's): one read of the file, the lock let go after it.
  platform::db::TransactionScope tx(project, platform::db::TxMode::Deferred);
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  if (!parts) {
    Statement st = project.prepare(q.sql);
    st.bindAll(q.args);
    s.spool = std::make_unique<StreamSpool>(project, st);
    runs.push_back(s.spool->copy(st));
  } else {
    const Rows keys = project.query(parts->keys, parts->keyArgs);
    Statement st = project.prepare(parts->part);
    s.spool = std::make_unique<StreamSpool>(project, st);
    s.merged = !parts->merge.empty();
    s.merge = parts->merge;
    runs.emplace_back(1, 0);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      bindKey(st, *parts, keys, k);
      const auto run = s.spool->copy(st);
      if (s.merged)
        runs.push_back(run);
      else
        runs.front().second = run.second;  // the parts one after another: one run
    }
    if (s.merged) runs.erase(runs.begin());
  }
  s.spool->closeInsert();
  tx.commit();
  s.sources.reserve(runs.size());
  for (std::size_t k = 0; k < runs.size(); ++k) {
    s.sources.push_back({s.spool->reader(runs[k]), Rows(), MergeKeys(), 0, true});
    const bool any = s.fill(s.sources.back());
    if (s.merged && any) s.push(k);
  }
}

RowStream::~RowStream() = default;

bool RowStream::atRow() const {
  const State& s = *s_;
  if (s.merged) return !s.heap.empty();
  return s.sources.front().at < s.sources.front().rows.size();
}

const platform::db::Rows::Row RowStream::row() const {
  const State& s = *s_;
  const State::Source& src = s.sources[s.merged ? s.heap.front() : 0];
  return src.rows[src.at];
}

void RowStream::advance() {
  State& s = *s_;
  if (!s.merged) {
    State::Source& src = s.sources.front();
    if (++src.at >= src.rows.size()) s.fill(src);
    return;
  }
  const std::size_t i = s.pop();
  State::Source& src = s.sources[i];
  if (++src.at < src.rows.size() || s.fill(src)) s.push(i);
}

// Emptying a part's rows takes about as long as reading the next one's lines: with helpers, the
// pieces handed back are emptied on a thread of their own and given to the helpers to fill again.
class Disposer {
 public:
  explicit Disposer(PartsAhead& ahead) : ahead_(ahead), thread_([this] { run(); }) {}
  Disposer(const Disposer&) = delete;
  Disposer& operator=(const Disposer&) = delete;
  ~Disposer() {
    {
      const std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  // Waits while kQueued pieces are still to be emptied: the pieces handed back are held no
  // longer than that, however far the thread falls behind.
  void put(Rows&& rows) {
    {
      std::unique_lock lock(m_);
      cv_.wait(lock, [&] { return spent_.size() < kQueued; });
      spent_.push(std::move(rows));
    }
    cv_.notify_all();
  }

 private:
  void run() {
    std::unique_lock lock(m_);
    for (;;) {
      cv_.wait(lock, [&] { return stop_ || !spent_.empty(); });
      if (spent_.empty()) return;
      Rows rows = std::move(spent_.front());
      spent_.pop();
      lock.unlock();
      rows.clearKeepingStorage();
      ahead_.giveBack(std::move(rows));
      cv_.notify_all();
      lock.lock();
    }
  }
  static constexpr std::size_t kQueued = 2;
  PartsAhead& ahead_;
  std::mutex m_;
  std::condition_variable cv_;
  std::queue<Rows> spent_;
  bool stop_ = false;
  std::thread thread_;
};

struct PartPieces::State {
  std::shared_ptr<const PartedRead> parts;  // before what reads them, which goes first
  Rows keys;
  std::optional<Statement> own;
  std::unique_ptr<PartsAhead> ahead;
  std::unique_ptr<Disposer> disposer;
  std::size_t next = 0;
};

PartPieces::PartPieces(Connection& project, std::shared_ptr<const PartedRead> parts, unsigned helpers, std::size_t lead)
    : s_(std::make_unique<State>()) {
  State& s = *s_;
  s.parts = std::move(parts);
  const bool ahead = helpersCan(project) && helpers > 0;
  s.keys = project.query(s.parts->keys, s.parts->keyArgs);
  s.own.emplace(project.prepare(s.parts->part));
  if (ahead && s.keys.size() > 1) {
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>({readers(), s.keys.size(), std::size_t{helpers}}));
    s.ahead = std::make_unique<PartsAhead>(project.file(), *s.parts, s.keys, n, std::max<std::size_t>(lead, 1) * n, true,
                                           kPiecesAheadValues);
    try {
      s.disposer = std::make_unique<Disposer>(*s.ahead);
    } catch (const std::system_error&) {  // no thread: the caller frees them
    }
  }
}

PartPieces::~PartPieces() = default;

bool PartPieces::next(Rows& rows) {
  State& s = *s_;
  if (s.next >= s.keys.size()) return false;
  const std::size_t k = s.next++;
  if (!s.ahead) {
    // one by one on the caller's statement, into the room the last part took
    rows.clearKeepingStorage();
    rows = readPart(*s.own, *s.parts, s.keys, k, std::move(rows)).rows;
    return true;
  }
  if (s.disposer) s.disposer->put(std::move(rows));
  rows = s.ahead->take(k, *s.own).rows;
  return true;
}

bool readByParts(Connection& project, const Query& q) {
  if (!q.parts || project.onServer()) return false;
  return !q.parts->ready || q.parts->ready(project);
}

unsigned partReaders() { return readers(); }
void setPartReaders(unsigned n) { readers() = n; }

platform::db::Rows open(Connection& project, const Query& q) {
  const bool helpers = helpersCan(project);
  if (!byParts(project, q, helpers)) return project.query(q.sql, q.args);
  PartedReader read(project, *q.parts, helpers);
  Rows rows = read.own().noRows();
  if (!q.parts->merge.empty()) {
    auto parts = read.all();
    std::vector<std::pair<std::size_t, std::size_t>> order;
    mergeParts(parts, [&](std::size_t part, std::size_t row) {
      order.emplace_back(part, row);
      return true;
    });
    if (order.empty()) return rows;  // the statement's columns, without a row
    std::vector<Rows> rowsOfParts;
    rowsOfParts.reserve(parts.size());
    for (auto& part : parts) rowsOfParts.push_back(std::move(part.rows));
    return Rows::gather(std::move(rowsOfParts), order);
  }
  if (read.ahead()) read.startHelpers(0);
  for (std::size_t k = 0; k < read.count(); ++k) rows.append(read.take(k).rows);
  return rows;
}

std::size_t each(Connection& project, const Query& q, const std::function<bool(const platform::db::RowView&)>& fn) {
  const bool helpers = helpersCan(project);
  if (!byParts(project, q, helpers)) return project.each(q.sql, q.args, fn);
  PartedReader read(project, *q.parts, helpers);
  std::size_t seen = 0;
  if (!q.parts->merge.empty()) {
    const auto parts = read.all();
    mergeParts(parts, [&](std::size_t part, std::size_t row) {
      ++seen;
      return fn(platform::db::RowView(parts[part].rows[row]));
    });
    return seen;
  }
  if (!read.ahead()) {
    // One by one on the caller's statement, each row handed on as the engine gives it.
    bool more = true;
    for (std::size_t k = 0; k < read.count() && more; ++k) {
      read.bind(k);
      seen += read.own().forEach([&](const platform::db::RowView& row) { return more = fn(row); });
    }
    return seen;
  }
  read.startHelpers(kLeadPerHelper);
  for (std::size_t k = 0; k < read.count(); ++k) {
    const Part part = read.take(k);
    for (const auto row : part.rows) {
      ++seen;
      if (!fn(platform::db::RowView(row))) return seen;
    }
  }
  return seen;
}

}  // namespace estimator::output::queries
