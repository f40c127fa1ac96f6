/*
 * Hashes passwords with PBKDF2 and a random salt, checks typed passwords against stored texts, and
 * takes secrets out of the environment. A stored text carries its own iteration count and salt, so
 * verification can repeat the derivation even after the default count has changed. Stored texts
 * without the scheme prefix are compared as plain passwords, and needsRehash() tells the caller
 * which texts to replace. Failures of the crypto library throw, whereas a malformed stored text
 * only makes parsing fail.
 */
#include "platform/crypto/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace platform::crypto {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr long kMaxIterations = 100000000;  // a stored count above this is taken as damage

std::string base64(const unsigned char* data, std::size_t n) {
  // Four characters for every three bytes begun: 16 bytes give 24 characters, 32 give 44. The NUL
  // that EVP_EncodeBlock adds falls on the string's own terminator.
  std::string out(4 * ((n + 2) / 3), '\0');
  const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(n));
  out.resize(static_cast<std::size_t>(len));
  return out;
}

// Decodes standard base64 with padding; false on anything else.
bool unbase64(std::string_view text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.assign(3 * text.size() / 4, 0);
  const int len = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
  if (len < 0) return false;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here: 24
  // characters ending in "==" decode to 18 bytes, of which 16 are data.
  std::size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
  out.resize(static_cast<std::size_t>(len) - pad);
  return true;
}

// The same password, salt, count and length always give the same bytes, which is what verification
// relies on. Counts from parse() are at most kMaxIterations, so the cast to int does not cut them.
std::vector<unsigned char> derive(std::string_view password, const std::vector<unsigned char>& salt, long iterations,
                                  std::size_t length) {
  std::vector<unsigned char> out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(length), out.data()) != 1)
    throw std::runtime_error("password hashing failed");
  return out;
}

struct Parsed {
  long iterations = 0;
  std::vector<unsigned char> salt, hash;
};

// "pbkdf2-sha256$<iter>$<salt>$<hash>"; false when the text is not of that form.
bool parse(std::string_view stored, Parsed& p) {
  const std::string prefix = std::string(kPasswordScheme) + "$";
  if (!stored.starts_with(prefix)) return false;
  std::string_view rest = stored.substr(prefix.size());
  // Exactly two separators may follow the prefix. In "1000$AAAA$BBBB" a is 4 and b is 9, and a
  // third "$" refuses the text.
  const std::size_t a = rest.find('$');
  if (a == std::string_view::npos) return false;
  const std::size_t b = rest.find('$', a + 1);
  if (b == std::string_view::npos || rest.find('$', b + 1) != std::string_view::npos) return false;
  const std::string_view iter = rest.substr(0, a);
  const auto [end, ec] = std::from_chars(iter.data(), iter.data() + iter.size(), p.iterations);
  // from_chars stops at the first character that is not a digit, so the end check refuses "1000x".
  // It accepts a minus sign, which the lower bound catches.
  if (ec != std::errc() || end != iter.data() + iter.size() || p.iterations < 1 || p.iterations > kMaxIterations)
    return false;
  return unbase64(rest.substr(a + 1, b - a - 1), p.salt) && unbase64(rest.substr(b + 1), p.hash) && !p.salt.empty() &&
         !p.hash.empty();
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool constantTimeEqual(std::string_view a, std::string_view b) {
  // Compare digests of both, so that neither the contents nor the lengths show in the time.
  unsigned char da[EVP_MAX_MD_SIZE], db[EVP_MAX_MD_SIZE];
  unsigned int la = 0, lb = 0;
  if (EVP_Digest(a.data(), a.size(), da, &la, EVP_sha256(), nullptr) != 1 ||
      EVP_Digest(b.data(), b.size(), db, &lb, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("password comparison failed");
  return la == lb && CRYPTO_memcmp(da, db, la) == 0;
}

}  // namespace

// Strips spaces at both ends but leaves tabs and inner spaces; a text of spaces alone becomes
// empty. hashPassword() does no stripping itself, so a caller who wants it must apply this first.
std::string passwordAsStored(std::string_view typed) {
  const std::size_t b = typed.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(typed.substr(b, typed.find_last_not_of(' ') - b + 1));
}

bool isHashedPassword(std::string_view stored) {
  Parsed p;
  return parse(stored, p);
}

std::string hashPassword(std::string_view password) {
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw std::runtime_error("no random bytes for the password salt");
  const std::vector<unsigned char> hash = derive(password, salt, kPasswordIterations, kHashBytes);
  return std::string(kPasswordScheme) + "$" + std::to_string(kPasswordIterations) + "$" + base64(salt.data(), salt.size()) +
         "$" + base64(hash.data(), hash.size());
}

bool verifyPassword(std::string_view password, std::string_view stored) {
  Parsed p;
  if (parse(stored, p)) {
    // Deriving as many bytes as the stored hash holds keeps both buffers equal in length for the
    // comparison.
    const std::vector<unsigned char> hash = derive(password, p.salt, p.iterations, p.hash.size());
    return CRYPTO_memcmp(hash.data(), p.hash.data(), hash.size()) == 0;
  }
  // A text that starts like the hashed form but does not parse is damage, not a password.
  if (stored.starts_with(std::string(kPasswordScheme) + "$")) return false;
  // Blanks around either side are ignored here, unlike in the hashed branch, where the password
  // counts exactly as given.
  return constantTimeEqual(trimmed(password), trimmed(stored));
}

// True for plain and damaged texts as well as for counts below the current one; a higher count is
// left alone.
bool needsRehash(std::string_view stored) {
  Parsed p;
  if (!parse(stored, p)) return true;
  return p.iterations < kPasswordIterations;
}

// A variable that is set but empty gives "", not nullopt. The call changes the process
// environment, so no other thread may be using it meanwhile, and a second call for the same name
// finds nothing.
std::optional<std::string> takeFromEnvironment(const char* name) {
  char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::string secret(value);
  // The copy must be made first, since this overwrites the environment's own bytes. unsetenv()
  // alone would drop the entry but need not clear its memory.
  std::fill(value, value + secret.size(), '\0');
  ::unsetenv(name);
  return secret;
}

}  // namespace platform::crypto
