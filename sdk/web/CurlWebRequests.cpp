/*
 * Posts a form on a worker thread and sends the answer back through the async scope; a configured
 * error is answered through the same scope without touching the network.
 */
#include "sdk/web/CurlWebRequests.h"

#include "sdk/core/HttpClient.h"

namespace CorvidTeam::Sdk {

void CurlWebRequests::PostForm(const std::string& url, const Fields& fields,
                               std::function<void(const Response&)> onDone) {
    if (!settings_.error.empty()) {
        Response failed;
        failed.error = settings_.error;
        async_.After(0, [onDone = std::move(onDone), failed] {
            if (onDone) onDone(failed);
        });
        return;
    }
    // The job gets copies of all it needs and never uses this object, so later settings changes
    // affect only later posts.
    const double timeout = settings_.timeoutSeconds;
    auto post = async_.Poster();
    workers_.Run(
        [url, fields, timeout, post, onDone = std::move(onDone)](const std::atomic<bool>& cancelled) {
            const auto r = HttpClient::PostForm(url, fields, timeout, &cancelled);
            Response response{r.Ok(), r.status, r.body, r.error};
            post([onDone, response] {
                if (onDone) onDone(response);
            });
        });
}

}  // namespace CorvidTeam::Sdk
