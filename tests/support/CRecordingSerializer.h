#ifndef TESTS_SUPPORT_CRECORDINGSERIALIZER_H
#define TESTS_SUPPORT_CRECORDINGSERIALIZER_H

// A small stand-in for the host's serializer: the writer records every value in
// order, the reader plays such a record back and throws CError on any mismatch.
// Header-only, for test programs and the host stand-in.

#include <cstdint>
#include <cstring>
#include <vector>

#include "rilo/CError.h"
#include "rilo/CObject.h"
#include "rilo/ISerialReader.h"
#include "rilo/ISerialWriter.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace testsupport {

struct SerialRecord {
    enum Kind { Int, Bytes, Text };
    Kind kind;
    int value;
    std::vector<uint8_t> bytes;
    rilo::String text;
};

typedef std::vector<SerialRecord> SerialRecords;

class CRecordingWriter : public rilo::CObject, public rilo::ISerialWriter {
public:
    void writeInt(int value) override {
        SerialRecord record = {SerialRecord::Int, value, {}, rilo::String()};
        m_records.push_back(record);
    }
    void writeBytes(const void* data, int count) override {
        SerialRecord record = {SerialRecord::Bytes, count, {}, rilo::String()};
        if (count > 0) {
            const uint8_t* p = static_cast<const uint8_t*>(data);
            record.bytes.assign(p, p + count);
        }
        m_records.push_back(record);
    }
    void writeString(const rilo::String& text) override {
        SerialRecord record = {SerialRecord::Text, 0, {}, text};
        m_records.push_back(record);
    }

    const SerialRecords& getRecords() const { return m_records; }

private:
    SerialRecords m_records;
};

class CRecordingReader : public rilo::CObject, public rilo::ISerialReader {
public:
    explicit CRecordingReader(const SerialRecords& records) : m_records(records), m_position(0), m_failAt(-1) {}

    int readInt() override { return take(SerialRecord::Int).value; }
    void readBytes(void* data, int count) override {
        const SerialRecord& record = take(SerialRecord::Bytes);
        if (record.value != count) fail("byte count differs from the one written");
        if (count > 0) std::memcpy(data, record.bytes.data(), static_cast<size_t>(count));
    }
    void readString(rilo::String& text) override { text = take(SerialRecord::Text).text; }

    /// The read with this 0-based number throws instead of answering.
    void failAt(int readNumber) { m_failAt = readNumber; }
    int getPosition() const { return m_position; }
    bool isAtEnd() const { return m_position == static_cast<int>(m_records.size()); }

private:
    const SerialRecord& take(SerialRecord::Kind kind) {
        if (m_position == m_failAt) fail("failure requested by the test");
        if (m_position >= static_cast<int>(m_records.size())) fail("read past the last record");
        const SerialRecord& record = m_records[static_cast<size_t>(m_position)];
        if (record.kind != kind) fail("read of another kind than was written");
        ++m_position;
        return record;
    }
    [[noreturn]] void fail(const char* why) {
        throw rilo::CError(rilo::String(why), rilo::String::lit("SerialReaderError"));
    }

    SerialRecords m_records;
    int m_position;
    int m_failAt;
};

} // namespace testsupport

#endif
