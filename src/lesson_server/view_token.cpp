// View tokens (see view_token.h).  The MAC is compared by libsodium's
// verifier, in time independent of the bytes, and every part of the token
// is read strictly: anything but digits, dots and hex is no token.
#include "lesson_server/view_token.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace ludrix {
namespace {

// Returns false, leaving key unset, when libsodium cannot start or the secret has fewer than 64
// characters; the secret's characters themselves are hashed, not decoded from hex.
bool KeyBytes(const std::string& hex, unsigned char key[crypto_auth_KEYBYTES]) {
  unsigned char raw[crypto_generichash_BYTES];
  if (sodium_init() < 0 || hex.size() < 64) return false;
  // The stored key is hex of any length; its digest is the MAC key.
  crypto_generichash(raw, sizeof raw, reinterpret_cast<const unsigned char*>(hex.data()), hex.size(), nullptr, 0);
  static_assert(crypto_generichash_BYTES == crypto_auth_KEYBYTES);
  std::copy(raw, raw + sizeof raw, key);
  return true;
}

// The "view" prefix and the '|' separators fix exactly what the MAC covers: lesson 7, expiry 8200
// and hash H give "view|7|8200|H".
std::string Message(int64_t lesson_id, int64_t expiry, const std::string& view_hash) {
  return "view|" + std::to_string(lesson_id) + "|" + std::to_string(expiry) + "|" + view_hash;
}

// At most 18 digits, so the value cannot overflow int64_t; a sign, zero, trailing characters or an
// empty part all fail.
bool ReadNumber(std::string_view text, int64_t* value) {
  if (text.empty() || text.size() > 18) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size() && *value > 0;
}

}  // namespace

std::string MakeViewToken(const std::string& key, int64_t lesson_id, const std::string& view_hash, int64_t now) {
  unsigned char k[crypto_auth_KEYBYTES], mac[crypto_auth_BYTES];
  if (!KeyBytes(key, k)) return "";
  const int64_t expiry = now + kViewTokenSeconds;
  const std::string message = Message(lesson_id, expiry, view_hash);
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), k);
  char hex[crypto_auth_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return std::to_string(lesson_id) + "." + std::to_string(expiry) + "." + hex;
}

// The cheap parsing runs before the key is hashed, and the MAC is checked last against the lesson
// id and view hash the caller passes, so a token for another lesson or for an older password hash
// fails.
bool CheckViewToken(const std::string& key, const std::string& token, int64_t lesson_id, const std::string& view_hash,
                    int64_t now) {
  const size_t first = token.find('.');
  const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
  if (second == std::string::npos) return false;
  int64_t id = 0, expiry = 0;
  if (!ReadNumber(std::string_view(token).substr(0, first), &id) || id != lesson_id) return false;
  // Expiry must lie between now and now + kViewTokenSeconds: a token made at second 1000 reads
  // 8200 and passes up to second 8200, while a later expiry is refused even with a good MAC.
  if (!ReadNumber(std::string_view(token).substr(first + 1, second - first - 1), &expiry) || expiry < now ||
      expiry > now + kViewTokenSeconds)
    return false;
  const std::string hex = token.substr(second + 1);
  unsigned char mac[crypto_auth_BYTES], k[crypto_auth_KEYBYTES];
  size_t got = 0;
  if (hex.size() != 2 * crypto_auth_BYTES ||
      sodium_hex2bin(mac, sizeof mac, hex.data(), hex.size(), nullptr, &got, nullptr) != 0 || got != sizeof mac)
    return false;
  if (!KeyBytes(key, k)) return false;
  const std::string message = Message(lesson_id, expiry, view_hash);
  return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(), k) == 0;
}

}  // namespace ludrix
