// The embedded loopback server and the caps every download has: the size cap of all
// requests and the header check of image requests.
#include "platform/net/localhttpserver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "loopbackserver.h"
#include "platform/core/core.h"
#include "platform/net/http.h"
#include "platform/net/netservice.h"

namespace engine {
namespace {

using testing::EventuallyTrue;

// The length is given because the bytes hold zeros: read as a C string, this one would end after 8
// bytes and kJpeg after 4.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08\x08\x06\0\0\0", 29);
const std::string kJpeg("\xff\xd8\xff\xe0\0\x10JFIF", 10);

class LocalServer : public ::testing::Test {
 protected:
  LocalServer() {
    Debug::SetQuiet(true);
    Http::SetTransport(nullptr);
  }
  // Removing a folder that was never made is no error, so the tests that serve only from memory
  // need not create it.
  ~LocalServer() override { std::filesystem::remove_all(folder_); }

  // Steps frames until every request is done (the worker answers within the limit).
  void Finish(const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    // A failed ASSERT leaves Finish only, so the caller's own checks still run after a timeout.
    // Each poll steps a frame before it looks, and one unfinished request is enough for another
    // round.
    ASSERT_TRUE(EventuallyTrue([&] {
      engine_.Step(0.02f);
      for (const auto& r : requests)
        if (!r->IsDone()) return false;
      return true;
    }));
  }

  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("iq-local-" + std::to_string(::getpid()));
  LogCapture log_;
  Engine engine_;
};

TEST_F(LocalServer, ServesTheFolderWithItsOwnAddressInXmlAndNothingOutsideIt) {
  std::filesystem::create_directories(folder_ / "sub");
  std::ofstream(folder_ / "feed.xml") << "<a img=\"{{base}}/x.png\"/>";
  std::ofstream(folder_ / "sub" / "raw.txt") << "{{base}}";
  // This file really exists beside the served folder, so a 404 for the three paths that climb to
  // it can't be put down to a missing file.
  std::ofstream(folder_.parent_path() / "iq-local-outside.txt") << "secret";
  LocalHttpServer server(folder_.string());
  ASSERT_TRUE(server.Running());
  server.Serve("mem/body", "in memory");
  struct Case {
    std::string path;
    std::string error;
    std::string text;
  };
  // Both files hold the same {{base}}: the .xml comes back with the server's address in its place,
  // the .txt unchanged.
  const Case cases[] = {
      {"feed.xml", "", "<a img=\"http://127.0.0.1:" + std::to_string(server.Port()) + "/x.png\"/>"},
      {"sub/raw.txt", "", "{{base}}"},
      {"mem/body", "", "in memory"},
      {"missing.xml", "HTTP 404", ""},
      {"../iq-local-outside.txt", "HTTP 404", ""},
      {"sub/../../iq-local-outside.txt", "HTTP 404", ""},
      {"%2e%2e/iq-local-outside.txt", "HTTP 404", ""},
  };
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const auto& c : cases) requests.push_back(Http::Get(server.Url(c.path), 10));
  Finish(requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(requests[i]->Error(), cases[i].error);
    EXPECT_EQ(requests[i]->Text(), cases[i].text);
  }
  // The fixture's destructor removes only folder_, and this file lies outside it.
  std::filesystem::remove(folder_.parent_path() / "iq-local-outside.txt");
}

TEST_F(LocalServer, ImageRequestsTakeOnlyPngOrJpegUnderTheirCap) {
  LocalHttpServer server;
  server.Serve("ok.png", kPng);
  server.Serve("ok.jpg", kJpeg);
  server.Serve("page.html", "<html>not an image</html>");
  // The first 20 of 29 bytes: the signature and the IHDR name are there, but the header ends
  // early.
  server.Serve("cut.png", kPng.substr(0, 20));
  // Bytes 16 to 19 follow the IHDR name and hold a PNG's width, so this header is complete but
  // gives a width of 0. A copy is changed because replace works in place and kPng is const.
  server.Serve("zero.png", std::string(kPng).replace(16, 4, std::string(4, '\0')));
  // 29 + 3000 = 3029 bytes behind the same header as ok.png, so under the cap of 2048 below it is
  // the size that refuses it.
  server.Serve("big.png", kPng + std::string(3000, 'x'));
  struct Case {
    const char* path;
    size_t cap;
    const char* error;
  };
  const Case cases[] = {
      {"ok.png", Http::kImageMaxBytes, ""},
      {"ok.jpg", Http::kImageMaxBytes, ""},
      {"page.html", Http::kImageMaxBytes, "not a PNG or JPEG image"},
      {"cut.png", Http::kImageMaxBytes, "not a PNG or JPEG image"},
      {"zero.png", Http::kImageMaxBytes, "not a PNG or JPEG image"},
      {"big.png", 2048, "response too large"},
      {"missing.png", Http::kImageMaxBytes, "HTTP 404"},
  };
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const auto& c : cases) requests.push_back(Http::GetImage(server.Url(c.path), 10, c.cap));
  Finish(requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(requests[i]->Error(), cases[i].error);
    // A refused image hands nothing on.
    EXPECT_EQ(requests[i]->Text().empty(), *cases[i].error != '\0');
  }
}

TEST_F(LocalServer, ATextBodyPastItsCapIsRefusedAndOneAtItIsKept) {
  LocalHttpServer server;
  server.Serve("exact", std::string(4096, 'a'));
  server.Serve("over", std::string(4097, 'a'));
  auto exact = Http::Get(server.Url("exact"), 10, 4096);
  auto over = Http::Get(server.Url("over"), 10, 4096);
  Finish({exact, over});
  EXPECT_EQ(exact->Error(), "");
  EXPECT_EQ(exact->Text().size(), 4096u);
  EXPECT_EQ(over->Error(), "response too large");
  // A body one byte past the cap is dropped whole, not cut to its first 4096 bytes.
  EXPECT_EQ(over->Text(), "");
}

}  // namespace
}  // namespace engine
