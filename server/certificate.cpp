/*
 * Keeps a key and self-signed certificate on disk, reusing the pair while it passes the checks and
 * replacing both files otherwise. The new pair is completed and signed in memory before either
 * file is opened for writing, so a failure in OpenSSL leaves the old files untouched. Any failed
 * step on that path throws.
 */
#include "server/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "server/clock.h"

namespace sixfold::server {
namespace {

// The release function is part of the deleter's type, so the pointer stores no function pointer
// and needs no deleter argument.
template <typename Object, auto release>
using Owned = std::unique_ptr<Object, std::integral_constant<decltype(release), release>>;
using Certificate = Owned<X509, X509_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Stream = Owned<BIO, BIO_free>;

constexpr Seconds kLifetime = 3650 * kDay;

void check(bool succeeded, const std::filesystem::path& file) {
    if (!succeeded) throw std::runtime_error("Cannot write the server's certificate to " + file.string());
}

bool isUsable(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    const Stream certificateStream(BIO_new_file(certificateFile.c_str(), "r"));
    const Stream keyStream(BIO_new_file(keyFile.c_str(), "r"));
    if (!certificateStream || !keyStream) return false;
    const Certificate certificate(PEM_read_bio_X509(certificateStream.get(), nullptr, nullptr, nullptr));
    const Key key(PEM_read_bio_PrivateKey(keyStream.get(), nullptr, nullptr, nullptr));
    // The null checks must come first. X509_cmp_current_time returns 0 for a time it cannot read,
    // which both strict comparisons reject.
    return certificate && key && X509_check_private_key(certificate.get(), key.get()) == 1 &&
           X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
}

bool addExtension(X509* certificate, int kind, const char* value) {
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, kind, value));
    // X509_add_ext appends a copy, so the local extension is still freed here.
    return extension && X509_add_ext(certificate, extension.get(), -1);
}

bool fillAndSign(X509* certificate, EVP_PKEY* key) {
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("Sixfold local server");
    // Order matters: the subject must be filled before it is copied as the issuer, and signing
    // comes last because the signature covers everything set before it. Starting kDay in the past
    // tolerates a client whose clock runs behind.
    return X509_set_version(certificate, X509_VERSION_3) &&
           ASN1_INTEGER_set(X509_get_serialNumber(certificate), time(nullptr)) &&
           X509_gmtime_adj(X509_getm_notBefore(certificate), -kDay) &&
           X509_gmtime_adj(X509_getm_notAfter(certificate), kLifetime) &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) &&
           X509_set_issuer_name(certificate, name) && X509_set_pubkey(certificate, key) &&
           addExtension(certificate, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") &&
           addExtension(certificate, NID_basic_constraints, "critical,CA:FALSE") &&
           X509_sign(certificate, key, EVP_sha256());
}

}  // namespace

void ensureCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    if (isUsable(certificateFile, keyFile)) return;
    const Key key(EVP_EC_gen("P-256"));
    const Certificate certificate(X509_new());
    check(key && certificate && fillAndSign(certificate.get(), key.get()), certificateFile);

    const Stream keyStream(BIO_new_file(keyFile.c_str(), "w"));
    // Writes are buffered, so a full disk may show only at the flush. If the certificate then
    // fails to be written, the new key no longer matches the old one, and the next call makes a
    // fresh pair.
    check(keyStream &&
              PEM_write_bio_PrivateKey(keyStream.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) &&
              BIO_flush(keyStream.get()) == 1,
          keyFile);
    const Stream certificateStream(BIO_new_file(certificateFile.c_str(), "w"));
    check(certificateStream && PEM_write_bio_X509(certificateStream.get(), certificate.get()) &&
              BIO_flush(certificateStream.get()) == 1,
          certificateFile);
}

}  // namespace sixfold::server
