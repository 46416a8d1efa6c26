// What of a libpq connection URI may be shown: the URI without its
// password, and the password's spellings that a message must never hold.
// The URI is read as libpq reads it: user information runs from "://" to
// the first "@" before any "/", and the query's parameters are key=value
// pairs joined by "&", percent-encoded.
#pragma once

#include <string>
#include <vector>

// The URI with the password of its user information and every password=
// and sslpassword= parameter of its query left out.
std::string uriWithoutPassword(const std::string& uri);
// The passwords the URI holds, each as written and percent-decoded.
std::vector<std::string> passwordsIn(const std::string& uri);
// text with every occurrence of each secret replaced by "***".
std::string withoutSecrets(std::string text, const std::vector<std::string>& secrets);
