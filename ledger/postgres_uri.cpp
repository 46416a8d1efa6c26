/*
 * Splits a connection URI into parts and derives from them what a message may show.
 * uriWithoutPassword puts the parts together again without the passwords, passwordsIn lists those
 * passwords, and withoutSecrets masks them in other text, such as an error message. The first two
 * share partsOf and isPassword, so they agree on what counts as a password. Nothing here reports a
 * malformed URI; it is split as far as its separators go.
 */
#include "ledger/postgres_uri.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One pass, so "p%40ss" gives "p@ss" and "%2540" gives "%40". A '%' without two hex digits after
// it stays as written.
std::string percentDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The URI in its parts: up to and including "://", user information (with
// its "@"), the rest up to the query, and the query's parameters.
struct UriParts {
  std::string scheme;
  std::string user;
  std::string password;  // as written, without the ':'
  bool hasUserInformation = false;
  std::string rest;
  std::vector<std::string> parameters;  // "key=value", as written
  bool hasQuery = false;
};

UriParts partsOf(const std::string& uri) {
  UriParts parts;
  const std::size_t schemeEnd = uri.find("://");
  std::size_t position = 0;
  if (schemeEnd != std::string::npos) {
    position = schemeEnd + 3;
    parts.scheme = uri.substr(0, position);
  }
  const std::size_t stop = uri.find_first_of("@/", position);
  if (stop != std::string::npos && uri[stop] == '@') {
    parts.hasUserInformation = true;
    const std::string information = uri.substr(position, stop - position);
    // The first ':' ends the user, so "ann:a:b" has the password "a:b"; without one, npos makes
    // the whole text the user.
    const std::size_t colon = information.find(':');
    parts.user = information.substr(0, colon);
    if (colon != std::string::npos) parts.password = information.substr(colon + 1);
    position = stop + 1;
  }
  const std::size_t query = uri.find('?', position);
  parts.rest =
      uri.substr(position, query == std::string::npos ? std::string::npos : query - position);
  if (query != std::string::npos) {
    parts.hasQuery = true;
    std::size_t start = query + 1;
    for (;;) {
      const std::size_t amp = uri.find('&', start);
      parts.parameters.push_back(uri.substr(start, amp == std::string::npos ? amp : amp - start));
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }
  return parts;
}

// password=, and sslpassword= (that of the client's key).
bool isPassword(const std::string& parameter) {
  // The key is decoded before it is compared, since "pass%77ord=x" names the password too.
  const std::string key = percentDecoded(parameter.substr(0, parameter.find('=')));
  return key == "password" || key == "sslpassword";
}

}  // namespace

std::string uriWithoutPassword(const std::string& uri) {
  const UriParts parts = partsOf(uri);
  std::string shown = parts.scheme;
  if (parts.hasUserInformation) shown += parts.user + "@";
  shown += parts.rest;
  std::string query;
  for (const std::string& parameter : parts.parameters) {
    if (isPassword(parameter)) continue;
    // The separator depends on what has been kept so far: "?password=x&a=1" becomes "?a=1".
    query += (query.empty() ? "?" : "&") + parameter;
  }
  return shown + query;
}

std::vector<std::string> passwordsIn(const std::string& uri) {
  const UriParts parts = partsOf(uri);
  std::vector<std::string> written;
  if (!parts.password.empty()) written.push_back(parts.password);
  for (const std::string& parameter : parts.parameters) {
    const std::size_t equals = parameter.find('=');
    if (isPassword(parameter) && equals != std::string::npos && equals + 1 < parameter.size())
      written.push_back(parameter.substr(equals + 1));
  }
  std::vector<std::string> secrets;
  for (const std::string& password : written) {
    secrets.push_back(password);
    // A message may quote either spelling, so the decoded one is added when it differs.
    const std::string decoded = percentDecoded(password);
    if (decoded != password && !decoded.empty()) secrets.push_back(decoded);
  }
  return secrets;
}

std::string withoutSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    // An empty secret matches at every position, so replacing it would lengthen the text without
    // end.
    if (secret.empty()) continue;
    // The search resumes behind the three stars just written, so a secret such as "*" is not found
    // again in its own mask.
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3))
      text.replace(at, secret.size(), "***");
  }
  return text;
}
