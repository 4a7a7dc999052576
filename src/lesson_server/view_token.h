// View tokens: after a right view password the server hands the student a
// token for that lesson, so the next requests (fetching the lesson again,
// checking an answer) skip the deliberately slow password hash.  A class
// that opens one protected lesson at once then pays the hash once per
// student instead of once per request.
//
// A token is "ID.EXPIRY.MAC": the lesson, the second it stops being valid,
// and an HMAC (libsodium's crypto_auth) over both and the lesson's stored
// password hash under the server's secret key.  Nothing is stored per
// token; a new view password changes the hash and so ends every token of
// the old one, and the key never leaves the server.
#pragma once

#include <cstdint>
#include <string>

namespace ludrix {

inline constexpr int64_t kViewTokenSeconds = 2 * 3600;

// key: the server's secret as hex (at least 32 bytes of it).
std::string MakeViewToken(const std::string& key, int64_t lesson_id, const std::string& view_hash, int64_t now);
bool CheckViewToken(const std::string& key, const std::string& token, int64_t lesson_id, const std::string& view_hash,
                    int64_t now);

}  // namespace ludrix
