#pragma once
// Engine objects that scripts may hold tables of. The script side marks an
// object the first time it makes a handle for it; when a marked object is
// destroyed, by whoever owns it, the hook the script side installed hears of
// it and clears the handles, so tables still held in Lua find no object
// instead of freed memory. An object scripts never saw costs one test of a
// pointer when it goes.
class ScriptTracked {
public:
    // Called with the address the script side marked the object under.
    using DeletedHook = void (*)(const void* address);
    // Null removes the hook (marked objects then go without a word).
    static void SetDeletedHook(DeletedHook hook);

    // `address` is the object as the script side keys it (the most derived
    // object, which a base subobject's own address need not be).
    void MarkScriptSeen(const void* address) { seenAs = address; }
    bool IsScriptSeen() const { return seenAs != nullptr; }

    // Public, so that the derived classes stay aggregates where they are;
    // nothing is deleted through this base.
    ScriptTracked() = default;
    // A copy is another object: scripts have not seen it.
    ScriptTracked(const ScriptTracked&) noexcept {}
    ScriptTracked& operator=(const ScriptTracked&) noexcept { return *this; }
    ~ScriptTracked() {
        if (seenAs)
            NotifyDeleted(seenAs);
    }

private:
    static void NotifyDeleted(const void* address);

    const void* seenAs = nullptr;
};
