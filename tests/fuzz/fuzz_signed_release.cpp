// The release signature check: the input is a 64-byte signature followed by the signed text,
// under a fixed public key. Only the one genuine pair (a Wycheproof vector, the seed) may
// verify; no mutation of it, nor anything else, ever does. The base64 form is checked too.
#include "features/updates/appimage_updater.h"
#include "fuzz_support.h"

namespace {

const QByteArray kPublicKey =
    QByteArray::fromHex("7d4d0e7f6153a69b6242b522abbee685fda4420f8834b108c3bdae369ef549fa");
const QByteArray kGenuine = QByteArray::fromHex(
    "7c38e026f29e14aabd059a0f2db8b0cd783040609a8be684db12f82a27774ab07a9155711ecfaf7f99f277bad0c6ae7e39d4eef676573336"
    "a5c51eb6f946b30d") + QByteArray("Test");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::app();
    const QByteArray input = fuzz::bytes(data, size);
    const QByteArrayView signature = QByteArrayView(input).first(std::min<qsizetype>(64, input.size()));
    const QByteArrayView message = QByteArrayView(input).sliced(signature.size());
    const bool verified = verifyEd25519(kPublicKey, message, signature);
    fuzz::require(verified == (input == kGenuine), "the verifier's answer is wrong for this input");
    // The same pair in the feed's form: base64 signature, the text as UTF-8.
    const QString text = QString::fromUtf8(message);
    if (text.toUtf8() == message) {
        const bool viaText = verifyUpdateSignature(QString::fromLatin1(kPublicKey.toBase64()), text,
                                                   QString::fromLatin1(signature.toByteArray().toBase64()));
        fuzz::require(viaText == verified, "the base64 form answered otherwise");
    }
    // Text that is not base64 at all is refused, never taken as bytes.
    (void)verifyUpdateSignature(QString::fromUtf8(input.left(44)), text, QString::fromUtf8(input));
    return 0;
}
