/*
 * Builds a small certificate chain with OpenSSL for TLS tests: a self-signed CA and a server
 * certificate signed by it, each with its own P-256 key. Make() creates the CA first, because the
 * server certificate takes its issuer name and signature from it, then turns the results into PEM
 * text. The CA certificate is also written to a temporary file for clients that load trust from a
 * path. That file belongs to the returned object and is removed by its destructor.
 */
#include "networking/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Korvell::Networking::Testing {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key) {
        throw std::runtime_error("EVP_EC_gen failed");
    }
    return key;
}

// Parses value in OpenSSL's configuration syntax, for example "critical,CA:TRUE", with the issuer
// and subject as context. For the self-signed CA both are the same certificate. X509_add_ext
// stores a copy, so the parsed extension is freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) {
        throw std::runtime_error("X509V3_EXT_conf_nid failed for " + value);
    }
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Returns the certificate unsigned, because the signature covers the extensions and the caller
// still has to add them. A null issuer makes the certificate name itself as issuer, as the CA
// needs.
CertPtr MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                        long serial) {
    CertPtr certificate(X509_new(), &X509_free);
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from an hour ago until 24 hours from now; the early start tolerates small clock
    // differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600L * 24);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), issuer ? X509_get_subject_name(issuer) : name);
    return certificate;
}

std::string ToPem(X509* certificate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text is copied into the string before the BIO
    // is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string ToPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // No cipher and no password callback are given, so the key is written unencrypted and can be
    // loaded without a passphrase.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

TestCertificates TestCertificates::Make(const std::vector<std::string>& dnsNames,
                                        const std::vector<std::string>& ipAddresses) {
    auto caKey = MakeKey();
    auto ca = MakeCertificate(caKey.get(), "Korvell Test CA (test material)", nullptr, nullptr, 1);
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The hash is computed from the public key, which MakeCertificate has already set.
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    X509_sign(ca.get(), caKey.get(), EVP_sha256());

    auto key = MakeKey();
    auto leaf = MakeCertificate(key.get(), "Korvell test server", ca.get(), caKey.get(), 2);
    std::string altNames;
    for (const auto& dns : dnsNames) {
        altNames += (altNames.empty() ? "" : ",") + std::string("DNS:") + dns;
    }
    for (const auto& ip : ipAddresses) {
        altNames += (altNames.empty() ? "" : ",") + std::string("IP:") + ip;
    }
    AddExtension(leaf.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(leaf.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    if (!altNames.empty()) {
        AddExtension(leaf.get(), ca.get(), NID_subject_alt_name, altNames);
    }
    X509_sign(leaf.get(), caKey.get(), EVP_sha256());

    TestCertificates result;
    result.caPem = ToPem(ca.get());
    result.certificatePem = ToPem(leaf.get());
    result.privateKeyPem = ToPem(key.get());
    // Process id and counter together keep file names apart between test processes and between
    // calls within one process.
    static int counter = 0;
    result.caFile =
        (std::filesystem::temp_directory_path() /
         ("korvell-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".pem"))
            .string();
    // The unnamed stream is closed at the end of this statement, so the file is written out before
    // the caller gets its path.
    std::ofstream(result.caFile) << result.caPem;
    return result;
}

TestCertificates::TestCertificates(TestCertificates&& other) noexcept
    : caPem(std::move(other.caPem)),
      caFile(std::move(other.caFile)),
      certificatePem(std::move(other.certificatePem)),
      privateKeyPem(std::move(other.privateKeyPem)) {
    // A moved-from string need not be empty. Clearing it keeps the source's destructor from
    // deleting the file that the new object now owns.
    other.caFile.clear();
}

TestCertificates::~TestCertificates() {
    if (!caFile.empty()) {
        std::remove(caFile.c_str());
    }
}

}  // namespace Korvell::Networking::Testing
