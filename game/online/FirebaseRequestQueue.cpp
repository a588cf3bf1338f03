// FirebaseManager: the serial database queue. One request is in flight at a time; the
// next starts only after the previous one's callback has run. A request that arrives
// while others wait joins the back, and only the head starts, so two writes of one path
// reach the cloud in the order they were made.
#include <string>
#include <utility>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/online/FirebaseManager.h"

namespace {

using Json = FirebaseManager::Json;

// For user "u1", "" becomes "u1" while "inbox/u1" stays as it is: paths count from the database
// root, so a caller that names a child must include the user id itself.
std::string UserNodePath(const std::string& path, const std::string& userId) {
    return path.empty() ? userId : path;
}

}  // namespace

FirebaseManager::Query::Query(std::string path, std::function<void(const Json&, bool)> onQueryCompleted,
                              std::function<void()> onDropped)
    : path(UserNodePath(path, PlayerId())),
      onQueryCompleted(std::move(onQueryCompleted)),
      onDropped(std::move(onDropped)) {}

// Each of the three constructors fills one form of the data, and SaveData picks the form by what
// is not empty: dictData first, then jsonString, else jsonData. onSaveResult is no parameter; a
// caller that wants it sets it before queueing.
FirebaseManager::Save::Save(std::map<std::string, std::string> dictData,
                            std::function<void()> onSaveCompleted, std::vector<std::string> childs)
    : dictData(std::move(dictData)), onSaveCompleted(std::move(onSaveCompleted)), childs(std::move(childs)) {}

FirebaseManager::Save::Save(Json jsonData, std::function<void()> onSaveCompleted,
                            std::vector<std::string> childs)
    : jsonData(std::move(jsonData)), onSaveCompleted(std::move(onSaveCompleted)), childs(std::move(childs)) {}

FirebaseManager::Save::Save(std::string jsonString, std::function<void()> onSaveCompleted,
                            std::vector<std::string> childs)
    : jsonString(std::move(jsonString)),
      onSaveCompleted(std::move(onSaveCompleted)),
      childs(std::move(childs)) {}

// children and onDeleteResult are set on the finished record before it is queued, as OnInboxCheck
// does.
FirebaseManager::Delete::Delete(std::string path, std::function<void()> onDeleteCompleted)
    : path(UserNodePath(path, PlayerId())), onDeleteCompleted(std::move(onDeleteCompleted)) {}

// The user id is fixed here, when the request is made, and StartNext compares it with the user
// signed in when its turn comes.
FirebaseManager::Request::Request(Query query) : query(std::move(query)), userId(PlayerId()) {}
FirebaseManager::Request::Request(Save save) : saveRequest(std::move(save)), userId(PlayerId()) {}
FirebaseManager::Request::Request(Delete del) : deleteRequest(std::move(del)), userId(PlayerId()) {}

void FirebaseManager::QueryOp(Query query) {
    ProcessRequest(Request(std::move(query)));
}

void FirebaseManager::SaveOp(Save save) {
    ProcessRequest(Request(std::move(save)));
}

void FirebaseManager::DeleteOp(Delete del) {
    ProcessRequest(Request(std::move(del)));
}

// A Request holds one of the three records, so at most one of these callbacks runs. The request
// must already be out of the queue, or never have been in it, because nothing is removed here.
void FirebaseManager::Drop(Request& request) {
    // Callbacks of dropped requests never run; a save or delete still says it did not
    // happen, and so does a query that asked to hear of it.
    if (request.query && request.query->onDropped) request.query->onDropped();
    if (request.saveRequest && request.saveRequest->onSaveResult) request.saveRequest->onSaveResult(false);
    if (request.deleteRequest && request.deleteRequest->onDeleteResult)
        request.deleteRequest->onDeleteResult(false);
}

void FirebaseManager::ClearQueue() {
    // Oldest first, each while the later ones still wait: see UnwrittenPaths.
    while (requestQueue && !requestQueue->empty()) {
        // Taken out before its callback runs, and the queue is tested afresh on every turn, so a
        // callback may queue or clear requests itself.
        Request request = std::move(requestQueue->front());
        requestQueue->pop_front();
        Drop(request);
    }
}

// Meant to be called from a save's result callback, when that save has left the queue and only
// later ones wait. If {"a": "1", "b": "2"} failed and a waiting save writes "b", only "a" is
// returned. The parameter is a copy and serves as the working set.
std::map<std::string, std::string> FirebaseManager::UnwrittenPaths(
    std::map<std::string, std::string> paths) const {
    if (!requestQueue) return paths;
    for (const Request& later : *requestQueue) {
        if (!later.saveRequest) continue;
        const Save& save = *later.saveRequest;
        // Without paths or childs SaveData replaces the entire user node, so every older value is
        // superseded and none may go back.
        if (save.dictData.empty() && save.childs.empty()) return {};  // the whole node
        for (const auto& [path, value] : save.dictData) paths.erase(path);
    }
    return paths;
}

// Entry point of all three operations. Without a queue (before StartBackend) or a usable database
// only this request is dropped; without a signed-in user nothing that waits could start, so the
// whole queue goes.
void FirebaseManager::ProcessRequest(Request request) {
    if (!requestQueue || !auth) return Drop(request);
    if (auth->CurrentUserId().empty()) {
        requestQueue->push_back(std::move(request));  // dropped last, as the newest
        return ClearQueue();
    }
    // Opened at the first request that needs it and then kept. If opening fails the pointer stays
    // null, and the next request tries again.
    if (!database) database = app->OpenDatabase(databaseAddress);
    if (!database) return Drop(request);
    requestQueue->push_back(std::move(request));
    StartNext();
}

// Loops only to pass over requests of other users: with two of an earlier user ahead of one of the
// current user, the two are dropped and the third starts. Setting working then ends the loop.
void FirebaseManager::StartNext() {
    while (!working && requestQueue && !requestQueue->empty()) {
        Request head = std::move(requestQueue->front());
        requestQueue->pop_front();
        // Read on every turn, since a callback run by Drop may have changed who is signed in.
        const std::string current = auth ? auth->CurrentUserId() : std::string();
        if (current.empty()) {
            Drop(head);
            return ClearQueue();
        }
        // Made for another user: it must never touch this user's node.
        if (head.userId != current) {
            Drop(head);
            continue;
        }
        // Set before the kit is called and cleared only by the wait routine of the request, so
        // whatever arrives in between just queues.
        working = true;
        if (head.query) {
            RetrieveData(std::move(*head.query));
        } else if (head.saveRequest) {
            SaveData(std::move(*head.saveRequest));
        } else {
            DeleteData(std::move(*head.deleteRequest));
        }
    }
}

void FirebaseManager::RetrieveData(Query query) {
    currentQuery = std::move(query);
    // The answer carries this number and counts only while it is still the latest; the wait raises
    // the counter when it ends, which makes a late answer stale.
    const std::uint64_t request = ++requestInFlight;
    // Started before the kit is called because the routine begins by clearing dataRetrieved. The
    // other way round, an answer given at once could be wiped and the read would run into its
    // time-out. Saves and deletes keep the same order.
    StartRoutine(ReadWait());
    databaseReference = currentQuery->path;
    engine::Ref<FirebaseManager> self = this;
    database->Get(databaseReference, [self, request](const kits::ReadResult& result) {
        if (!self || !self->IsCurrent(request)) return;
        self->dataRetrievedIsOk = result.Ok();
        // A failed read leaves null, just like a node that does not exist; only the ok flag tells
        // them apart.
        self->retrievedDataSnapShot = result.Ok() ? result.value : Json();
        self->dataRetrieved = true;
    });
}

engine::Routine FirebaseManager::ReadWait() {
    dataRetrieved = false;
    const double started = engine::Time::RealtimeSinceStartup();
    while (!dataRetrieved && !TimedOut(started)) co_await wait;
    // Both flags are needed: dataRetrievedIsOk is not reset here, so after a time-out it may still
    // hold the outcome of an earlier read.
    const bool ok = dataRetrieved && dataRetrievedIsOk;
    if (!dataRetrieved) engine::log::Warning("backend: a database read timed out");
    ++requestInFlight;  // a later answer is ignored
    const Json snapshot = ok ? std::exchange(retrievedDataSnapShot, Json()) : Json();
    // Runs while working is still true, so a request made in the callback, such as the removal in
    // OnInboxCheck, only queues; StartNext below takes it up.
    if (currentQuery && currentQuery->onQueryCompleted) currentQuery->onQueryCompleted(snapshot, ok);
    working = false;
    StartNext();
}

// StartNext has just checked that the current user is the one who made the save. For "u1", childs
// {"vars", "02"} give "u1/vars/02"; with dictData the reference stays "u1" and the map's keys
// carry the paths.
void FirebaseManager::SaveData(Save save) {
    std::string reference = auth->CurrentUserId();
    if (save.dictData.empty()) {
        for (const std::string& child : save.childs) reference += "/" + child;
    }
    databaseReference = reference;
    currentSave = std::move(save);
    const std::uint64_t request = ++requestInFlight;
    StartRoutine(WriteWait());
    engine::Ref<FirebaseManager> self = this;
    auto done = [self, request](kits::DatabaseError error) {
        if (!self || !self->IsCurrent(request)) return;
        self->dataSavedIsOk = error == kits::DatabaseError::None;
        self->dataSaved = true;
    };
    // Update changes only the listed paths and leaves their siblings, whereas Set below replaces
    // all that lies under the reference. The values go up as JSON strings.
    if (!currentSave->dictData.empty()) {
        Json changes = Json::object();
        for (const auto& [path, value] : currentSave->dictData) changes[path] = value;
        database->Update(databaseReference, std::move(changes), std::move(done));
        return;
    }
    Json value;
    if (!currentSave->jsonString.empty()) {
        auto parsed = engine::ParseJson<Json>(currentSave->jsonString, engine::PlayerFileDepth);
        if (parsed) value = std::move(*parsed);
        if (!parsed) {
            engine::log::Warning("backend: a save with text that is no JSON was not written");
            // The kit is never called for such text, so the outcome is stored by hand: WriteWait
            // then ends at its next look and reports false instead of waiting for the time-out.
            dataSavedIsOk = false;
            dataSaved = true;
            return;
        }
    } else {
        value = currentSave->jsonData;
    }
    database->Set(databaseReference, std::move(value), std::move(done));
}

engine::Routine FirebaseManager::WriteWait() {
    dataSaved = false;
    dataSavedIsOk = false;
    const double started = engine::Time::RealtimeSinceStartup();
    while (!dataSaved && !TimedOut(started)) co_await wait;
    if (!dataSaved) engine::log::Warning("backend: a database write timed out");
    const bool written = dataSaved && dataSavedIsOk;
    ++requestInFlight;
    if (currentSave) {
        // Moved out and reset before the callbacks, which run with working still true. The queue
        // then holds only later requests, which is what UnwrittenPaths needs in order to compare.
        Save save = std::move(*currentSave);
        currentSave.reset();
        if (save.onSaveResult) save.onSaveResult(written);
        if (save.onSaveCompleted) save.onSaveCompleted();
    }
    working = false;
    // working is already false here, so a request that arrives during this step may start at once;
    // StartNext then finds the queue busy and leaves it alone.
    co_await wait;  // one idle step after a write
    StartNext();
}

void FirebaseManager::DeleteData(Delete del) {
    currentDelete = std::move(del);
    const std::uint64_t request = ++requestInFlight;
    StartRoutine(DeleteWait());
    databaseReference = currentDelete->path;
    engine::Ref<FirebaseManager> self = this;
    auto done = [self, request](kits::DatabaseError error) {
        if (!self || !self->IsCurrent(request)) return;
        self->dataDeletedIsOk = error == kits::DatabaseError::None;
        self->dataDeleted = true;
    };
    // An empty list means the whole path, so a caller that picks out children must not queue a
    // delete when it found none; OnInboxCheck returns early for an empty inbox.
    if (currentDelete->children.empty()) return database->Remove(databaseReference, std::move(done));
    Json removals = Json::object();
    // Null in an update removes that key: {"a", "b"} becomes {"a": null, "b": null}, and a child
    // "c" stays.
    for (const std::string& child : currentDelete->children) removals[child] = nullptr;
    database->Update(databaseReference, std::move(removals), std::move(done));
}

engine::Routine FirebaseManager::DeleteWait() {
    dataDeleted = false;
    dataDeletedIsOk = false;
    const double started = engine::Time::RealtimeSinceStartup();
    while (!dataDeleted && !TimedOut(started)) co_await wait;
    if (!dataDeleted) engine::log::Warning("backend: a database removal timed out");
    // After a time-out this is false although the server may still carry the removal out, so false
    // means not confirmed. OnInboxCheck then keeps its list of uids and a later fetch removes them
    // again.
    const bool removed = dataDeleted && dataDeletedIsOk;
    ++requestInFlight;
    if (currentDelete) {
        Delete del = std::move(*currentDelete);
        currentDelete.reset();
        if (del.onDeleteResult) del.onDeleteResult(removed);
        if (del.onDeleteCompleted) del.onDeleteCompleted();
    }
    working = false;
    StartNext();
}
