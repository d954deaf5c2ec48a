#pragma once

#include <string>
#include <vector>

namespace Korvell::Networking::Testing {

// Throwaway test PKI made at run time: a CA and one server certificate signed by it
// for the given DNS names and IP addresses. Test material only, never trust it.
struct TestCertificates {
    std::string caPem;
    std::string caFile;  // caPem written to a temporary file (removed with the object)
    std::string certificatePem;
    std::string privateKeyPem;

    static TestCertificates Make(const std::vector<std::string>& dnsNames,
                                 const std::vector<std::string>& ipAddresses);

    TestCertificates() = default;
    TestCertificates(TestCertificates&& other) noexcept;
    TestCertificates& operator=(TestCertificates&&) = delete;
    ~TestCertificates();
};

}  // namespace Korvell::Networking::Testing
