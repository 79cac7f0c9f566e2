/*
 * Turns GET and form requests into calls of the blocking transport and does the percent-encoding
 * of form bodies. Failures come back inside the Response.
 */
#include "sdk/core/HttpClient.h"

#include "sdk/core/HttpTransport.h"

namespace CorvidTeam::Sdk {

HttpClient::Response HttpClient::Get(const std::string& url, double timeoutSeconds,
                                     const std::atomic<bool>* cancel) {
    return HttpTransport::Perform(url, nullptr, timeoutSeconds, cancel);
}

HttpClient::Response HttpClient::PostForm(const std::string& url, const Fields& fields, double timeoutSeconds,
                                          const std::atomic<bool>* cancel) {
    // The transport gets a pointer to this string, which stays alive because Perform returns only
    // when the transfer is over.
    const std::string body = EncodeForm(fields);
    return HttpTransport::Perform(url, &body, timeoutSeconds, cancel);
}

// Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX, upper-case hex.
std::string HttpClient::Escape(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The byte must be unsigned: a negative char would give a negative index into HEX. A space
    // (0x20) becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

std::string HttpClient::EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After one pair the text holds at least '=', so even an empty name and value are followed
        // by '&'. The pair "a b", "1&2" gives a%20b=1%262.
        if (!out.empty()) out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace CorvidTeam::Sdk
