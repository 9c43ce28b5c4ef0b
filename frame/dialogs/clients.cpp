#include "frame/dialogs/clients.h"

#include "frame/base/directories.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/base/titles.h"
#include "frame/dialogs/client_mask.h"
#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/number_list.h"
#include "frame/ui/dialog.h"
#include "frame/ui/main_window.h"
#include "output/lists/list_window.h"
#include "platform/alert.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/text.h"

namespace kob {
namespace {

constexpr size_t kClientListCapacity = 101;
constexpr const char* kDefaultClient = "MANDANT";

enum : ControlId { kClients = 100, kNew, kEdit, kDelete, kHelp, kCancel, kChoose };

constexpr Control kClientControls[] = {
    ListBox(kClients, {15, 10, 100, 260}, kChoose),
    Button(kNew, "&Neu", {135, 10, 110, 30}),
    Button(kEdit, "&Bearbeiten", {135, 45, 110, 30}),
    Button(kDelete, "&Löschen"_ansi, {135, 80, 110, 30}),
    HelpButton(kHelp, "&Hilfe", {135, 225, 110, 30}),
    CancelButton(kCancel, "&Abbrechen", {135, 275, 110, 30}),
    DefaultButton(kChoose, "Aus&wählen"_ansi, {10, 275, 110, 30}),
};

enum : ControlId { kAbbreviation = 100, kNewOk = 102, kNewHelp, kNewCancel };

constexpr Control kNewClientControls[] = {
    GroupBox("Mandantenabkürzung"_ansi, {20, 15, 205, 110}),
    Edit(kAbbreviation, {80, 65, 85, 30}),
    DefaultButton(kNewOk, "&OK", {20, 165, 64, 32}),
    HelpButton(kNewHelp, "&Hilfe", {90, 165, 64, 32}),
    CancelButton(kNewCancel, "&Abbruch", {160, 165, 64, 32}),
};

// The record on each line of the list box.
RecordNumberList gClientIndex;

void FillClientList() {
  const int selected = SelectedOrFirst(kClients);
  gClientIndex = LiveRecords(kClientFile);
  gClientIndex.resize(std::min(gClientIndex.size(), kClientListCapacity));
  std::vector<std::string> entries;
  for (const int32_t n : gClientIndex) {
    ReadClientRecord(n);
    entries.push_back(ClientAbbreviation(gClientRec));
  }
  SetEntries(kClients, entries);
  SelectEntry(kClients, std::min(selected, static_cast<int>(entries.size()) - 1));
}

int32_t ChosenClient() {
  return gClientIndex.empty() ? kNoRecord : gClientIndex[SelectedOrFirst(kClients)];
}

// Answers the new client's record, or kNoRecord. A chart that the directory already has is kept.
int32_t CreateClient(const std::string& directory) {
  const int32_t n = FirstFreeClientRecord();
  gClientRec.nummer = n;
  gClientRec.directory = directory;
  if (!WriteClientRecord(n)) {
    RemoveEmptyDirectory(directory);
    return kNoRecord;
  }
  const std::string chart = JoinPath(directory, kAccountFileName);
  if (!FileExists(chart)) CopyFile(JoinPath(gDataRootDir, "STKonten.KDX"), chart);
  return n;
}

// A folder of that name that no client uses may be left from a deletion cut short, or be the
// user's; either way it stays as it is, and the user learns which one it is. A link is named as
// the link, not as the folder that it leads to.
void TellFolderInTheWay(std::string_view directory) {
  const std::string name = Utf8ToAnsi(HostPath(directory).filename().native());
  Alert(AlertIcon::kStop,
        "Mandant ist schon vorhanden:|Das Verzeichnis| |"_ansi +
            ReadablePath(JoinPath(ProgramPath(HostPath(gDataRootDir)), name)) +
            "| |gibt es schon, doch kein Mandant benutzt es.|Es bleibt mit allen Dateien, wie es "
            "ist.|Bitte andere Abkürzung eingeben oder|das Verzeichnis selbst entfernen."_ansi,
        1, " &OK ");
}

// A new client gets a new folder; one that is there already is never taken over.
int32_t CreateClientIn(const std::string& directory, Message failure) {
  if (MakeDirectory(directory)) return CreateClient(directory);
  DirectoryExists(directory) || IsLink(directory) ? TellFolderInTheWay(directory) : Tell(failure);
  return kNoRecord;
}

void NewClientDialog() {
  const Window dialog =
      OpenDialog({"Mandanten-Einrichtung", {70, 5, 260, 248}, 16}, kNewClientControls);
  while (RunDialog("MandantNeu", kNewOk)) {
    const std::string name = Trim(ControlText(kAbbreviation));
    const std::string directory = JoinPath(gDataRootDir, name);
    const bool storable = IsPlainName(name) && directory.size() <= sizeof gClientRec.directory;
    if (!storable || IsClientDirectoryInUse(directory)) {
      Tell(Message::kClientExists);
    } else if (CreateClientIn(directory, Message::kClientExists) != kNoRecord) {
      return;
    }
  }
}

void TellDirectoryKept(std::string_view directory) {
  Alert(AlertIcon::kExclamation,
        "Der Mandant wurde gelöscht, aber nicht|das Verzeichnis, denn es gehört|"_ansi
        "nicht ihm allein:| |"_ansi +
            ReadablePath(directory) + "| |Alle Dateien darin bleiben erhalten."_ansi,
        1, " &OK ");
}

void TellNotDeleted(std::string_view directory) {
  Alert(
      AlertIcon::kStop,
      "Der Mandant ist nicht gelöscht: Ich konnte|nicht alles in seinem Verzeichnis löschen:| |"_ansi +
          ReadablePath(directory) +
          "| |Eine Datei darin ist in Benutzung oder|schreibgeschützt, oder es enthält ein|"_ansi
          "weiteres Verzeichnis. Was noch darin ist,|bleibt erhalten."_ansi,
      1, " &OK ");
}

// A record may name any directory, so only the client's own one goes with it. The record goes
// last, so that a deletion cut short leaves the client listed, to be deleted again, and no folder
// that no client reaches.
void DeleteClient(int32_t n) {
  if (n == kNoRecord || !Ask(Message::kDeleteRecord) || !ReadClientRecord(n)) return;
  const std::string books = ClientDirectory(gClientRec);
  const std::string own = DirectoryOwnedBy(n, gClientRec);
  const bool holdsData = !own.empty() && DirectoryExists(own) && !RemoveEmptyDirectory(own);
  if (holdsData && !Ask(Message::kClientHasData)) return;
  if (holdsData && !DeleteDirectory(own)) return TellNotDeleted(own);
  BlankClientRecord();
  if (!WriteClientRecord(n)) return;
  if (own.empty() && DirectoryExists(books)) TellDirectoryKept(books);
  if (n == gClientNumber) gClientNumber = kNoRecord;
}

// Its books stay where they are, for the installation that they belong to.
void TellForeign(const std::string& installation) {
  Alert(
      AlertIcon::kStop,
      "Die Bücher des Mandanten "_ansi + ClientAbbreviation(gClientRec) +
          " liegen in|einer anderen Installation:| |" +
          ReadablePath(JudgePlace(ClientDirectory(gClientRec)).path) +
          "| |Dort schreibe und lösche ich nichts. Um mit|ihm hier zu arbeiten, sichern Sie ihn in|"_ansi
          "der Installation " +
          ReadablePath(installation) +
          "|und stellen die Sicherung hier wieder her,|wie es die Anleitung beschreibt."_ansi,
      1, " &OK ");
}

bool ChooseClient() {
  int32_t n = ChosenClient();
  if (n == kNoRecord) {
    n = CreateClientIn(JoinPath(gDataRootDir, kDefaultClient), Message::kNoClient);
  } else if (!ReadClientRecord(n)) {
    n = kNoRecord;
    Tell(Message::kNoClient);
  } else if (const std::string other = ForeignInstallation(gClientRec); !other.empty()) {
    n = kNoRecord;
    TellForeign(other);
  }
  if (n != kNoRecord) gClientNumber = n;
  return n != kNoRecord;
}

// Answers whether the user left it to edit the client that is now current.
bool RunClientDialog(int& selectedLine) {
  const Window dialog = OpenDialog({"Mandantenverwaltung", {70, 5, 270, 346}, 16}, kClientControls);
  FillClientList();
  SelectEntry(kClients, selectedLine);
  FocusControl(kChoose);
  bool edit = false;
  const auto handle = [&](ControlId id) {
    if (id == kClients) return Then::kStay;
    if (id == kNew || (id == kEdit && gClientIndex.empty())) NewClientDialog();
    if (id == kDelete) DeleteClient(ChosenClient());
    FillClientList();
    edit = id == kEdit && !gClientIndex.empty();
    if (id != kChoose && !edit) return Then::kStay;
    if (ChooseClient()) return Then::kClose;
    edit = false;
    return Then::kStay;
  };
  while (!RunDialog("Mandanten", handle) && !ReadClientRecord(gClientNumber))
    Tell(Message::kNoClient);
  selectedLine = SelectedOrFirst(kClients);
  return edit;
}

}  // namespace

void ClientDialog() {
  if (gClientNumber != kNoRecord && !Succeeds(WriteConfig)) Tell(Message::kNotSaved);
  OpenClientFile();
  for (int selectedLine = 0; RunClientDialog(selectedLine);) ClientMask(gClientNumber);
  SwitchToClient();
}

bool SwitchToClient() {
  OpenClientFile();
  const bool live = ReadClientRecord(gClientNumber);
  CloseFile(kClientFile.channel);
  if (!live || !ForeignInstallation(gClientRec).empty()) return false;
  gClientDir = ClientDirectory(gClientRec);
  {
    const UseWindow main(WindowId::kMain);
    SetWindowTitle(gMainTitle + "  [Mandant: " + ClientAbbreviation(gClientRec) + ']');
  }
  SetDefaults();
  ReadConfig();
  LoadBackgroundBitmap();
  return true;
}

void ClientList() {
  const Restore currentClient(gClientRec);
  OpenClientFile();
  ShowRecordList(LiveRecords(kClientFile), "MandList.TMP", ListKind::kClients, ListMode::kView,
                 "Mandantenliste", gLayoutClients);
  CloseFile(kClientFile.channel);
}

}  // namespace kob
