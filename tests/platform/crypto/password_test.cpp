// The stored form of login passwords.
#include <gtest/gtest.h>

#include "platform/crypto/password.h"

namespace {

using platform::crypto::hashPassword;
using platform::crypto::isHashedPassword;
using platform::crypto::needsRehash;
using platform::crypto::verifyPassword;

TEST(Password, SamePasswordGivesDifferentStoredFormsThatBothVerify) {
  const std::string a = hashPassword("abc123");
  const std::string b = hashPassword("abc123");
  // The salt is part of the stored form, so two stored strings cannot be compared to see whether
  // the passwords match; verifyPassword has to work from the salt in the form it is given.
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.starts_with("pbkdf2-sha256$600000$"));
  EXPECT_TRUE(verifyPassword("abc123", a));
  EXPECT_TRUE(verifyPassword("abc123", b));
  EXPECT_FALSE(verifyPassword("abc124", a));
  EXPECT_FALSE(verifyPassword("", a));
  EXPECT_FALSE(needsRehash(a));
  EXPECT_TRUE(isHashedPassword(a));
}

TEST(Password, EmptyAndJapanesePasswordsAreHashedLikeAnyOther) {
  for (const char* pw : {"", "パスワード１"}) {
    const std::string s = hashPassword(pw);
    EXPECT_TRUE(verifyPassword(pw, s)) << pw;
    EXPECT_FALSE(verifyPassword("x", s)) << pw;
  }
}

TEST(Password, LegacyPlainValueVerifiesOnceTrimmedAndAsksForRehash) {
  // Spaces are trimmed from both the stored and the typed value, while case and length still
  // count.
  EXPECT_TRUE(verifyPassword("secret", "secret  "));
  EXPECT_TRUE(verifyPassword(" secret", "secret"));
  EXPECT_FALSE(verifyPassword("Secret", "secret"));
  EXPECT_FALSE(verifyPassword("secre", "secret"));
  EXPECT_TRUE(needsRehash("secret"));
  EXPECT_FALSE(isHashedPassword("secret"));
}

TEST(Password, ADamagedHashedFormNeverVerifies) {
  const std::string good = hashPassword("pw");
  // The prefix with its first '$' fills indexes 0 to 13, so the search from 14 finds the '$' after
  // the count. With 600000 that is index 20, and the salt runs from 21 up to the last '$'.
  const std::string salt = good.substr(good.find('$', 14) + 1, good.rfind('$') - good.find('$', 14) - 1);
  const std::string cases[] = {
      "pbkdf2-sha256$",
      "pbkdf2-sha256$600000$",
      "pbkdf2-sha256$0$" + salt + "$AAAA",
      "pbkdf2-sha256$abc$" + salt + "$AAAA",
      "pbkdf2-sha256$999999999999$" + salt + "$AAAA",
      "pbkdf2-sha256$600000$!!!!$AAAA",
      good + "$extra",
      good.substr(0, good.size() - 2),
  };
  // Each case keeps the prefix but breaks a field: missing, zero, not a number, too large, a bad
  // salt, one too many, or a hash cut short.
  for (const auto& c : cases) {
    EXPECT_FALSE(verifyPassword("pw", c)) << c;
    EXPECT_FALSE(verifyPassword(c, c)) << c;  // not taken for a plain password either
    EXPECT_FALSE(isHashedPassword(c)) << c;
  }
}

TEST(Password, AFormWithFewerIterationsThanCurrentAsksForRehash) {
  const std::string good = hashPassword("pw");
  const std::string weak = "pbkdf2-sha256$1000$" + good.substr(good.find('$', 14) + 1);
  // isHashedPassword judges the form alone, so it accepts this value although no check of "pw"
  // succeeds against it.
  EXPECT_TRUE(isHashedPassword(weak));
  EXPECT_TRUE(needsRehash(weak));
  // the count is part of the form: the same salt and hash under another count do not match
  EXPECT_FALSE(verifyPassword("pw", weak));
}

}  // namespace
