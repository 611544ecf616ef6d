/*
 * Reads, bounds, writes and runs the key derivation that a file's settings describe. read unpacks
 * a map of named values, refuses an unknown algorithm or unsound values and then too much work, so
 * settings from a file are bounded before stretch uses them. write puts out the names and number
 * widths that read expects. isQuick holds the same measures, rounds and memory, to a much lower
 * bound.
 */
#include "service/kdbx/Kdf.h"

#include "service/kdbx/Crypto.h"

#include <QLocale>

#include <botan/argon2.h>
#include <botan/block_cipher.h>

namespace zelk::service::kdbx {
namespace {

using enum Kdf::Algorithm;

struct KnownAlgorithm {
    Kdf::Algorithm algorithm;
    const char* uuid;
};
// Two identifiers stand for AES. read takes either, while write looks up the first row of the
// algorithm, so the order of the rows decides which one a saved file carries.
constexpr KnownAlgorithm algorithms[] = {
    {argon2d, "ef636ddf8c29444b91f7a9a403e30a0c"},
    {argon2id, "9e298b1956db4773b23dfc3ec6f0a1e6"},
    {aes, "c9d9f39a628a4460bf740d08c18a4fea"},
    {aes, "7c02bb8279a74ac0927d114a00648238"},
};

enum ValueType : uint8_t { endOfMap = 0x00, number32 = 0x04, number64 = 0x05, byteArray = 0x42 };
constexpr uint16_t mapVersion = 0x0100;
constexpr uint32_t argon2Version = 0x13;

constexpr uint64_t kibibyte = 1024;
constexpr uint64_t mebibyte = 1024 * kibibyte;
constexpr uint64_t gibibyte = 1024 * mebibyte;
constexpr uint64_t mostMemory = 4 * gibibyte;
constexpr uint32_t mostLanes = 128;
// Far more than the second that KeePass applications aim for, also on a machine a few times faster than most:
// scripts/bench times one derivation at each bound.
constexpr uint64_t mostArgon2Work = 16 * gibibyte;  // memory times passes
constexpr uint64_t mostAesRounds = 500'000'000;
constexpr uint64_t quickArgon2Work = 32 * mebibyte;
constexpr uint64_t quickAesRounds = 1'000'000;

QHash<QByteArray, ByteView> readMap(ByteView bytes)
{
    ByteReader reader(bytes);
    // Only the high byte has to match: 0x0105 would be read and 0x0200 refused.
    if (reader.number<uint16_t>() >> 8 != mapVersion >> 8)
        throw damaged("its key settings can't be read");
    QHash<QByteArray, ByteView> values;
    while (reader.number<uint8_t>() != endOfMap) {
        // The name is read in a statement of its own, as an assignment evaluates its right side
        // first and would take the name's bytes for the value.
        const QByteArray name = QByteArrayView(reader.sized()).toByteArray();
        values[name] = reader.sized();
    }
    return values;
}

bool isSound(const Kdf& kdf)
{
    // stretch uses the salt as an AES-256 key, which has 32 bytes.
    if (kdf.algorithm == aes)
        return kdf.salt.size() == 32;
    // Argon2 needs at least 8 KiB for each lane, so 128 lanes need 1 MiB.
    return kdf.salt.size() >= 8 && kdf.lanes >= 1 && kdf.lanes <= mostLanes && kdf.memory >= 8 * kibibyte * kdf.lanes
        && kdf.memory <= mostMemory && kdf.rounds >= 1;
}

QString figure(uint64_t number)
{
    return QLocale(QLocale::English).toString(qulonglong(number));
}

/// So much work that zelk would seem to hang, as a damaged or hostile header may ask.
std::optional<ZelkError> excess(const Kdf& kdf)
{
    const QString start = "the vault file asks for a key derivation of ";
    if (kdf.algorithm == aes) {
        if (kdf.rounds <= mostAesRounds)
            return std::nullopt;
        return unsupported(start + figure(kdf.rounds) + " rounds of AES, and zelk does up to " + figure(mostAesRounds));
    }
    // Dividing avoids a product that could overflow. With 1 GiB of memory up to 16 passes are
    // allowed, with 4 GiB up to 4.
    if (kdf.rounds <= mostArgon2Work / kdf.memory)
        return std::nullopt;
    const auto inUnits = [](uint64_t bytes, uint64_t unit, const char* name) {
        return QString::number(double(bytes) / double(unit), 'g', 4) + name;
    };
    const QString memory =
        kdf.memory >= gibibyte ? inUnits(kdf.memory, gibibyte, " GiB") : inUnits(kdf.memory, mebibyte, " MiB");
    const double work = double(kdf.rounds) * double(kdf.memory) / double(gibibyte);
    // A header may ask for more than a whole number can hold.
    return unsupported(start + figure(kdf.rounds) + " passes over " + memory + ", "
        + QLocale(QLocale::English).toString(work, 'f', 0) + " GiB of Argon2 work, and zelk does up to "
        + figure(mostArgon2Work / gibibyte) + " GiB");
}

}  // namespace

Kdf Kdf::light()
{
    // Two passes over 8 MiB make 16 MiB of work, within the 32 MiB that isQuick allows.
    return {.algorithm = argon2id, .salt = randomBytes(32), .rounds = 2, .memory = 8 * mebibyte, .lanes = 1};
}

Kdf Kdf::read(ByteView parameters)
{
    const QHash<QByteArray, ByteView> values = readMap(parameters);
    const QByteArray uuid = QByteArrayView(values["$UUID"]).toByteArray().toHex();
    const auto* known = std::ranges::find_if(algorithms, [&](const KnownAlgorithm& row) { return uuid == row.uuid; });
    const ZelkError refusal = unsupported("zelk can't use the vault file's key derivation settings");
    if (known == std::end(algorithms))
        throw refusal;

    Kdf kdf{.algorithm = known->algorithm, .salt = copyOf(values["S"])};
    if (kdf.algorithm == aes) {
        kdf.rounds = numberIn<uint64_t>(values["R"]);
    } else {
        kdf.rounds = numberIn<uint64_t>(values["I"]);
        kdf.memory = numberIn<uint64_t>(values["M"]);
        kdf.lanes = numberIn<uint32_t>(values["P"]);
        // stretch passes neither a version nor K or A on to Argon2, so settings that ask for
        // others can't be honoured and are refused.
        if (numberIn<uint32_t>(values["V"]) != argon2Version || !values["K"].empty() || !values["A"].empty())
            throw refusal;
    }
    // This has to come before excess, which divides by the memory: one lane or more at 8 KiB each
    // means that it isn't zero.
    if (!isSound(kdf))
        throw refusal;
    if (std::optional<ZelkError> tooMuch = excess(kdf))
        throw *tooMuch;
    return kdf;
}

Bytes Kdf::write() const
{
    Bytes map = copyOf(littleEndian(mapVersion));
    const auto add = [&](ValueType type, QByteArrayView name, ByteView value) {
        appendField(map, type, viewOf(name));
        appendSized(map, value);
    };
    const char* uuid = std::ranges::find(algorithms, algorithm, &KnownAlgorithm::algorithm)->uuid;
    add(byteArray, "$UUID", viewOf(QByteArray::fromHex(uuid)));
    add(byteArray, "S", salt);
    if (algorithm == aes) {
        add(number64, "R", littleEndian(rounds));
    } else {
        add(number64, "I", littleEndian(rounds));
        add(number64, "M", littleEndian(memory));
        add(number32, "P", littleEndian(lanes));
        add(number32, "V", littleEndian(argon2Version));
    }
    map.push_back(endOfMap);
    return map;
}

bool Kdf::isQuick() const
{
    return algorithm == aes ? rounds <= quickAesRounds
                            : memory <= quickArgon2Work && rounds <= quickArgon2Work / memory;
}

Bytes Kdf::stretch(const Bytes& key) const
{
    if (algorithm == aes) {
        const auto cipher = Botan::BlockCipher::create_or_throw("AES-256");
        cipher->set_key(salt);
        // Each round encrypts in place what the one before left, every 16-byte block by itself,
        // and the hash at the end joins the blocks into one key of 32 bytes.
        Bytes blocks = key;
        for (uint64_t round = 0; round < rounds; ++round)
            cipher->encrypt(blocks);
        return sha256({blocks});
    }
    Bytes stretched(32);
    // Botan numbers Argon2d 0 and Argon2id 2, and counts memory in KiB, so 8 MiB is passed as
    // 8192.
    const Botan::Argon2 argon2(algorithm == argon2d ? 0 : 2, memory / kibibyte, rounds, lanes);
    argon2.derive_key(stretched.data(), stretched.size(), reinterpret_cast<const char*>(key.data()), key.size(),
        salt.data(), salt.size());
    return stretched;
}

}  // namespace zelk::service::kdbx
