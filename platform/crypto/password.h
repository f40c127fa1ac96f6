#pragma once
// The stored form of a login password (ログイン.PASSWORD): a salted PBKDF2-HMAC-SHA256 hash,
// written as one text "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>". A value in
// any other form is a plain password left from older data: it still verifies (by comparing
// the trimmed texts, in constant time), and needsRehash tells the caller to store the
// password again in hashed form in the same transaction.
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

inline constexpr int kPasswordIterations = 600000;
inline constexpr std::string_view kPasswordScheme = "pbkdf2-sha256";

// The one rule for a password that is set (the login-user settings, vudadi-setup) and for a
// typed one that is checked (the login): blanks (U+0020) at either end are not part of it.
// A password is hashed in this form, and what is typed is compared in this form, so a password
// that was set can always be typed back, with or without those blanks.
std::string passwordAsStored(std::string_view typed);

// A new stored form with a fresh random 16-byte salt; two calls never give the same text.
// Throws std::runtime_error when the system offers no random bytes.
std::string hashPassword(std::string_view password);

// Whether password matches the stored form (hashed or legacy plain). A malformed hashed form
// never matches.
bool verifyPassword(std::string_view password, std::string_view stored);

// True for a legacy plain value, and for a hashed form made with fewer iterations than the
// current ones.
bool needsRehash(std::string_view stored);

// Whether the stored text has the hashed form (whatever its iteration count).
bool isHashedPassword(std::string_view stored);

// The value of an environment variable that carries a password, taken once: the variable is
// removed and its text blanked where it stood, since the start-up environment stays readable
// from outside (/proc/<pid>/environ) for as long as the program runs. Nothing when it is unset.
std::optional<std::string> takeFromEnvironment(const char* name);

}  // namespace platform::crypto
