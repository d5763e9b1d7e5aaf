/*
 * Splits a connection text into transport, host and port, and refuses it at the first part that
 * does not fit. The steps work on views into one trimmed local copy, and only the result owns its
 * strings. No name is looked up here.
 */
#include "SyslogEndpoint.h"

#include <algorithm>
#include <cctype>

#include "rtl/Codec.h"

namespace pt::logclient {
namespace {

// The limit of five digits also keeps std::stoi in range: "99999" converts and then fails the
// range check.
bool IsPort(std::string_view text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return false;
  }
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535;
}

std::optional<tSyslogTransport> TransportOf(std::string_view scheme) {
  if (AnsiSameText(scheme, "udp")) {
    return tSyslogTransport::Udp;
  }
  if (AnsiSameText(scheme, "tcp")) {
    return tSyslogTransport::Tcp;
  }
  return std::nullopt;
}

} // namespace

std::optional<tSyslogEndpoint> ParseSyslogEndpoint(std::string_view connection) {
  const std::string text = Trim(connection);
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string::npos) {
    return std::nullopt;
  }
  const auto transport = TransportOf(std::string_view(text).substr(0, schemeEnd));
  if (!transport) {
    return std::nullopt;
  }
  const std::string_view address = std::string_view(text).substr(schemeEnd + 3);
  std::string_view host;
  std::string_view rest;
  // Brackets keep the colons of an IPv6 address apart from the port's: "[::1]:514" gives host
  // "::1" and rest ":514".
  if (address.starts_with('[')) {
    const std::size_t close = address.find(']');
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    host = address.substr(1, close - 1);
    rest = address.substr(close + 1);
  } else {
    // The first colon ends the host, so an unbracketed "fe80::1:514" leaves "::1:514" as the rest,
    // which fails the port check.
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) {
      return std::nullopt;
    }
    host = address.substr(0, colon);
    rest = address.substr(colon);
  }
  if (host.empty() || !rest.starts_with(':') || !IsPort(rest.substr(1))) {
    return std::nullopt;
  }
  if (std::any_of(host.begin(), host.end(),
                  [](char c) { return c <= ' ' || c == '/' || c == '[' || c == ']'; })) {
    return std::nullopt;
  }
  // The host and port are copied because the views point into `text`, which ends with this call.
  return tSyslogEndpoint{*transport, std::string(host), std::string(rest.substr(1))};
}

} // namespace pt::logclient
