/*
 * Runs a tab that lists, sorts, creates and resets saved data snapshots of one storage type. Each
 * listing goes through CreateSnapshotEntries, which starts a coroutine that waits for the
 * controller, replaces the rows and sorts them. Handlers come in two groups: those in shown_ live
 * while the panel is shown, those in lifetime_ until the component is destroyed. Results return as
 * controller messages or events and end in the info text.
 */
#include "debug/console/content_saved_data.h"

#include <algorithm>

#include "debug/console/create_snapshot_popup.h"
#include "debug/console/login_form.h"
#include "debug/console/saved_data_snapshot_entry.h"
#include "engine/async_result.h"
#include "engine/culture.h"
#include "engine/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/effects/confirmation_dialog_popup.h"

namespace Pipwick {
namespace {

using Message = GameSnapshotController::Message;
using Type = GameSnapshotController::Message::Type;

// Cuts white space at both ends and keeps it inside: " a b " has start 1 and end 3, so 3
// characters, "a b", remain. Text of only white space gives an empty string.
std::string Trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(start, end - start + 1);
}

}  // namespace

void ContentSavedData::Awake() {
  entries.clear();
  for (auto* dropdown : {sort_parameter_dropdown.get(), sort_order_dropdown.get()})
    if (dropdown) dropdown->ClearOptions();
  if (sort_parameter_dropdown) {
    sort_parameter_dropdown->SetOptions({"Name", "Date"});
    // The dropdown's value is compared with the enum in Sort, so the order of the options must
    // match the enum's values. Date with DSC, set below, puts the newest snapshot first.
    sort_parameter_dropdown->SetValueWithoutNotify(static_cast<int>(SortByParameter::Date));
  }
  if (sort_order_dropdown) {
    sort_order_dropdown->SetOptions({"ASC", "DSC"});
    sort_order_dropdown->SetValueWithoutNotify(static_cast<int>(SortByOrder::DSC));
  }
  // What follows is needed only for online storage: the login and the report of a failed server
  // call.
  if (storage_type != SnapshotStorageType::Online) return;
  if (login_screen) {
    login_screen->Show();
    // Kept for the component's lifetime, so a login is heard even while the panel is hidden. No
    // listing starts then, but the next OnShown makes one once there is a session token.
    lifetime_.Add(login_screen->LoggedInEvent, [this] { CreateSnapshotEntries(); });
  }
  lifetime_.Add(GameSnapshotController::FailedCommunicatingWithServerEvent(),
                [this] { ShowInfo({FAILED_COMMUNICATING, Type::Error}); });
}

void ContentSavedData::OnShown() {
  // Clearing first keeps a repeated call from adding each handler twice, which would run each
  // action twice.
  shown_.Clear();
  for (auto* dropdown : {sort_parameter_dropdown.get(), sort_order_dropdown.get()})
    if (dropdown) shown_.Add(dropdown->onValueChanged, [this](int) { Sort(); });
  if (create_snapshot_popup) {
    shown_.Add(create_snapshot_popup->ConfirmedEvent, [this](std::string name) {
      create_snapshot_popup->gameObject()->SetActive(false);
      OnSaveSnapshot(name);
    });
    shown_.Add(create_snapshot_popup->CanceledEvent, [this] { create_snapshot_popup->gameObject()->SetActive(false); });
  }
  shown_.Add(GameSnapshotController::MessageEvent(), [this](Message message) { ShowInfo(message); });
  shown_.Add(GameSnapshotController::OnSnapshotDeletedEvent(), [this](GameSnapshot snapshot) {
    // The event is not tied to one storage type, so a deletion in the other storage must not
    // change this list.
    if (snapshot.storage_type != storage_type) return;
    ShowInfo({"Deleted '" + snapshot.name + "' snapshot", Type::Success});
    CreateSnapshotEntries();
  });
  // Online without a session token there is nothing to ask for yet; the login event starts the
  // listing later.
  if (storage_type == SnapshotStorageType::Local || GameSnapshotController::HasSessionToken()) CreateSnapshotEntries();
}

void ContentSavedData::OnDisable() {
  // The rows are not kept while hidden; OnShown lists the snapshots afresh.
  DestroyRows();
  shown_.Clear();
}

void ContentSavedData::OnDestroy() {
  shown_.Clear();
  lifetime_.Clear();
}

void ContentSavedData::CreateSnapshotEntries() {
  // This can be called while the panel is hidden, by the login event for example, and a coroutine
  // is started only on an active component.
  if (isActiveAndEnabled()) StartCoroutine(ListRoutine());
}

engine::Routine ContentSavedData::ListRoutine() {
  auto result = GameSnapshotController::GetSnapshots(storage_type);
  co_await engine::WaitFor(result);
  if (result->IsFaulted()) {
    // A reply that could not be read (not JSON, a date that is none): the rows stay as they were.
    ShowInfo({FAILED_COMMUNICATING, Type::Error});
    co_return;
  }
  // The old rows stay until the answer is there. Nothing is awaited from here to the sort, so two
  // overlapping listings cannot mix their rows: the later one replaces the earlier one's.
  DestroyRows();
  if (!snapshots_group || !snapshot_entry_template) co_return;
  for (const auto& snapshot : result->Value()) {
    auto* row = engine::Content::Instantiate(snapshot_entry_template, snapshots_group->transform());
    auto* entry = row ? row->GetComponent<SavedDataSnapshotEntry>() : nullptr;
    if (!entry) continue;
    entries.push_back(entry->Init(this, snapshot));
  }
  Sort();
}

void ContentSavedData::Sort() {
  // Without the parameter dropdown the rows are sorted by name, and without the order dropdown
  // they ascend.
  bool by_name = !sort_parameter_dropdown || sort_parameter_dropdown->value() == static_cast<int>(SortByParameter::Name);
  bool descending = sort_order_dropdown && sort_order_dropdown->value() == static_cast<int>(SortByOrder::DSC);
  auto before = [by_name](const engine::Ref<SavedDataSnapshotEntry>& a, const engine::Ref<SavedDataSnapshotEntry>& b) {
    if (!a || !b || !a->snapshot || !b->snapshot) return false;
    // Names are compared by the current culture, so their order follows the user's language and
    // not the byte values.
    if (by_name) return engine::Culture::Compare(a->snapshot->name, b->snapshot->name, engine::Culture::Current()) < 0;
    return a->snapshot->creation_date < b->snapshot->creation_date;
  };
  // Descending swaps the arguments instead of negating the result; a negated "less" would be true
  // for equal items, which std::stable_sort does not allow. Snapshots with the same date thus keep
  // their order in both directions.
  std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
    return descending ? before(b, a) : before(a, b);
  });
  // Sorting the vector alone moves nothing on screen; the sibling index carries the order over to
  // the rows.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) entries[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

void ContentSavedData::OnSaveSnapshot(const std::string& name) {
  // The old message is cleared before the work starts, so that it does not wipe a message the
  // controller sends during the save.
  ShowInfo({"", Type::Info});
  if (isActiveAndEnabled()) StartCoroutine(SaveRoutine(name));
}

// The name is taken by value because a coroutine can outlive the string its caller passed by
// reference.
engine::Routine ContentSavedData::SaveRoutine(std::string name) {
  GameSnapshotController::CreateSnapshot(Trimmed(name), storage_type);
  // Online, the list is asked for one second after the request, since CreateSnapshot is not
  // awaited here. Local storage is listed at once.
  if (storage_type == SnapshotStorageType::Online) co_await engine::WaitForSecondsRealtime(1.0);
  CreateSnapshotEntries();
}

void ContentSavedData::OnResetClicked() {
  ShowInfo({"", Type::Info});
  GameSnapshotController::ResetSavedData();
}

void ContentSavedData::OnRefreshEntriesClicked() {
  ShowInfo({"", Type::Info});
  CreateSnapshotEntries();
}

void ContentSavedData::OnSortByChanged() { Sort(); }

void ContentSavedData::OnCreateClicked() {
  // The popup stays open until its confirmed or canceled event, both handled in OnShown, hides it.
  if (create_snapshot_popup) create_snapshot_popup->gameObject()->SetActive(true);
}

void ContentSavedData::ShowInfo(const Message& message) {
  if (!info_text) return;
  info_text->text = message.text;
  info_text->color = message.GetTextColor();
}

void ContentSavedData::DestroyRows() {
  // The loop runs over a copy of the child list, so changes to the list during destruction cannot
  // disturb it. It goes by children and not by entries, which also removes rows that never got an
  // entry.
  if (snapshots_group)
    for (auto* child : std::vector<engine::Transform*>(snapshots_group->transform()->children()))
      engine::Destroy(child->gameObject());
  entries.clear();
}

void ContentSavedData::Load(const engine::Values& v) {
  v.GetEnum("storage_type", storage_type,
            {{"Local", SnapshotStorageType::Local}, {"Online", SnapshotStorageType::Online}});
  v.Get("snapshot_entry_template", snapshot_entry_template);
  v.Get("popup", popup);
  v.Get("info_text", info_text);
  v.Get("snapshots_group", snapshots_group);
  v.Get("create_snapshot_popup", create_snapshot_popup);
  v.Get("sort_parameter_dropdown", sort_parameter_dropdown);
  v.Get("sort_order_dropdown", sort_order_dropdown);
  v.Get("refresh_entries_button", refresh_entries_button);
  v.Get("login_screen", login_screen);
}

bool ContentSavedData::InvokeAction(const std::string& method) {
  // The names must match the strings the content uses; an unknown one returns false, so the caller
  // can tell that nothing ran.
  if (method == "OnResetClicked") OnResetClicked();
  else if (method == "OnRefreshEntriesClicked") OnRefreshEntriesClicked();
  else if (method == "OnSortByChanged") OnSortByChanged();
  else if (method == "OnCreateClicked") OnCreateClicked();
  else return false;
  return true;
}

}  // namespace Pipwick
