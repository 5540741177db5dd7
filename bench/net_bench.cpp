// What a run's network costs it before anything secure is asked for, and what the first
// https connection costs once. Each iteration of the first is a process of its own (a
// fork, as a run starts with nothing set up): it builds the socket transport a run
// builds and makes one plain http request on loopback, as a run reads its first feed;
// `child_cpu_us` is that process's CPU time. A build that loads the system's trusted
// certificates with the transport pays for the whole bundle there. The second is the
// load itself (the system's bundle, once a context), paid by a run at its first https
// connection only.
#include <benchmark/benchmark.h>
#include <openssl/x509.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/net/localhttpserver.h"
#include "platform/net/sockethttptransport.h"
#include "platform/net/tlstrust.h"

namespace {

double CpuUs(const rusage& u) {
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

void BM_FreshProcessTransportAndPlainRequest(benchmark::State& state) {
  engine::LocalHttpServer server;
  server.Serve("feed", "hello", "text/plain");
  const std::string url = server.Url("feed");
  double childUs = 0.0;
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      engine::SocketHttpTransport transport;
      const engine::HttpResponse r = transport.Get(url, 10, 1u << 20, nullptr);
      ::_exit(r.status == 200 && r.body == "hello" ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the request in the child failed");
      break;
    }
    childUs += CpuUs(usage);
  }
  state.counters["child_cpu_us"] = benchmark::Counter(childUs, benchmark::Counter::kAvgIterations);
}
// Registered first: the load below sets up the library in this process, which a fork
// would inherit.
BENCHMARK(BM_FreshProcessTransportAndPlainRequest)->Unit(benchmark::kMicrosecond);

void BM_SystemCertificatesLoad(benchmark::State& state) {
  const std::string bundle = X509_get_default_cert_file();
  for (auto _ : state) {
    const auto trust = engine::TlsTrust::FromFile(bundle);
    if (!trust->Context()) {
      state.SkipWithError(("cannot load " + bundle).c_str());
      break;
    }
  }
}
BENCHMARK(BM_SystemCertificatesLoad)->Unit(benchmark::kMillisecond);

}  // namespace
