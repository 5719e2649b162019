#include "engine/core/CrashReportValues.h"

#include <atomic>
#include <cstring>

#include "engine/core/CrashText.h"
#include "engine/log/Console.h"

namespace {
enum class ValueKind { Text, Int };

struct Entry {
    const char* label;
    ValueKind kind;
    const void* value;
};

// Fixed storage: the handler must never meet a registry that is being
// reallocated. An entry is filled before the count that publishes it.
constexpr int kCapacity = 16;
Entry entries[kCapacity];
std::atomic<int> entryCount{0};

// A text value longer than this is cut: a damaged string must not flood the report.
constexpr size_t kMaxTextLength = 512;

bool Register(const char* label, ValueKind kind, const void* value) {
    if (!label || !value)
        return false;
    const int count = entryCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(entries[i].label, label) == 0) {
            entries[i].kind = kind;
            entries[i].value = value;
            return true;
        }
    }
    if (count == kCapacity) {
        PrintTaggedF("RegisterCrashReportValue", "No room for the crash report value %s", label);
        return false;
    }
    entries[count] = {label, kind, value};
    entryCount.store(count + 1, std::memory_order_release);
    return true;
}
}  // namespace

bool RegisterCrashReportText(const char* label, const std::string* value) {
    return Register(label, ValueKind::Text, value);
}

bool RegisterCrashReportInt(const char* label, const int32_t* value) {
    return Register(label, ValueKind::Int, value);
}

void ClearCrashReportValues() {
    entryCount.store(0, std::memory_order_release);
}

void WriteCrashReportValues(CrashText& text) {
    const int count = entryCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        text.Append(entry.label).Append(": ");
        if (entry.kind == ValueKind::Int) {
            text.AppendDecimal(*static_cast<const int32_t*>(entry.value));
        } else {
            // data() and size() only read the string's own fields.
            const auto* value = static_cast<const std::string*>(entry.value);
            const size_t length = value->size() < kMaxTextLength ? value->size() : kMaxTextLength;
            text.Append({value->data(), length});
        }
        text.Append("\n");
    }
}
