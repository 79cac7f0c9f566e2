/*
 * Posts a form through CurlWebRequests to a real loopback server and checks both ends: the bytes
 * the server received and the thread on which the response arrives. The same request is then sent
 * again with the server stopped, to show that failure also comes through the callback. Responses
 * are delivered while the Application runs frames, so each post is followed by RunUntil.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "sdk/web/CurlWebRequests.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace CorvidTeam::Sdk;

namespace {

TEST(WebRequestsTest, FormIsPostedUrlEncodedAndAnsweredOnTheMainThread) {
    httplib::Server server;
    std::mutex mutex;
    std::string body, contentType;
    std::multimap<std::string, std::string> params;
    server.Post("/api/ad_analystic", [&](const httplib::Request& req, httplib::Response& res) {
        // Runs on a server thread; the lock pairs with the one the test takes before reading these
        // strings.
        std::lock_guard lock(mutex);
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        params = req.params;
        res.set_content("ok", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Engine::Application app;
    CurlWebRequests web({});
    const IWebRequests::Fields fields = {
        {"platform", "0"}, {"packagename", "com.example.kestrel"}, {"ad_source", "House & Co = best"},
        {"value", "0.4"},  {"attribution_id", "a+b/c?d"},          {"note", "caf\xc3\xa9 100%"},
    };
    std::optional<IWebRequests::Response> response;
    // Taken on the thread that runs the frames, for the callback to compare with its own.
    const auto main = std::this_thread::get_id();
    bool onMain = false;
    web.PostForm("http://127.0.0.1:" + std::to_string(port) + "/api/ad_analystic", fields,
                 [&](const IWebRequests::Response& r) {
                     onMain = std::this_thread::get_id() == main;
                     response = r;
                 });
    EXPECT_FALSE(response);
    ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return response.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(response->ok);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "ok");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
        // The fields keep their order. A space becomes %20 and a literal plus %2B, so the two
        // cannot be confused, and the accented letter is escaped as its two UTF-8 bytes, %C3%A9.
        EXPECT_EQ(
            body,
            "platform=0&packagename=com.example.kestrel&ad_source=House%20%26%20Co%20%3D%20best&value=0.4&"
            "attribution_id=a%2Bb%2Fc%3Fd&note=caf%C3%A9%20100%25");
        EXPECT_EQ(params.size(), fields.size());
        // The server's decoded parameters must give back the original values, a check that does
        // not depend on the exact escaping.
        for (const auto& [name, value] : fields) {
            auto it = params.find(name);
            ASSERT_NE(it, params.end()) << name;
            EXPECT_EQ(it->second, value);
        }
    }

    // A server that is gone is a failed request, answered all the same.
    server.stop();
    thread.join();
    // Cleared first, or the wait below would end at once on the earlier response.
    response.reset();
    web.PostForm("http://127.0.0.1:" + std::to_string(port) + "/api/ad_analystic", fields,
                 [&](const IWebRequests::Response& r) { response = r; });
    ASSERT_TRUE(SdkTest::RunUntil(app, [&] { return response.has_value(); }));
    EXPECT_FALSE(response->ok);
    EXPECT_FALSE(response->error.empty());
}

}  // namespace
