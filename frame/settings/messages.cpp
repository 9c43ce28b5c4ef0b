/*
 * Turns a message number into an alert: a switch supplies the icon and the text, a small table the
 * buttons, and the button pressed is the answer. The texts are put together anew at each call, so
 * titles, the backup drive and the last error are those of that moment. A bar in a text starts a
 * new line. The icon does not settle the buttons: some texts with the stop icon ask a question, so
 * a caller has to pick the kind that suits the wording.
 */
#include "frame/settings/messages.h"

#include "frame/base/titles.h"
#include "frame/settings/settings.h"
#include "platform/alert.h"
#include "platform/error.h"

namespace kob {
namespace {

// Indexed by MessageButtons, so both must keep the same order: kYesNo is 2 and finds the third
// caption. Within a caption the buttons follow the answer constants, with Ja 1, Nein 2 and Abbruch
// 3; a lone button answers 1, whatever it says.
constexpr const char* kButtonCaptions[] = {" &Abbruch ", " &OK ", " &Ja | &Nein ",
                                           " &Ja | &Nein | &Abbruch "};

struct CatalogueEntry {
  AlertIcon icon;
  std::string text;  // leading blanks centre a line
};

std::string SevereErrorText() {
  // Fetched once, so the number shown and the hint added belong to the same error.
  const ErrorNumber error = LastError();
  std::string text =
      "ACHTUNG: Es ist ein schwerer|"
      "System- oder Bedienungsfehler|"
      "aufgetreten!!|"
      "Nr.: " +
      std::to_string(static_cast<int>(error));
  // The leading bar puts this advice on a line of its own, whereas the memory hint below has none
  // and follows the number on the same line.
  if (error == ErrorNumber::kTooManyFiles) text += "|Abhilfe: IN CONFIG.SYS => FILES=99";
  if (error == ErrorNumber::kOutOfMemory) text += " SPEICHERPROBLEM";
  return text;
}

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// without a case. Only the chosen case is evaluated, which keeps the error lookups away from
// messages that do not show them.
CatalogueEntry MessageCatalogue(Message number) {
  using enum AlertIcon;
  switch (number) {
    case Message::kSevereError: return {kStop, SevereErrorText()};
    case Message::kConfirmQuit:
      return {kQuestion,
              "          Wollen Sie wirklich|"
              "    " +
                  gMainTitle +
                  "|"
                  "                   verlassen ?"};
    // LastErrorText is asked when the message is built, so a caller has to show it before doing
    // anything that could set another error. The save helpers for the configuration do so straight
    // after the failed write.
    case Message::kNotSaved:
      return {kStop,
              "ACHTUNG: Sehr wichtig!|"
              "Ich konnte die letzten|"
              "Daten nicht speichern!|" +
                  LastErrorText()};
    // Neighbouring literals are joined before the suffix applies, so one _ansi on any piece covers
    // them all. A piece added with + stands apart and would need its own.
    case Message::kClientExists:
      return {kStop,
              "Mandant ist schon vorhanden|"
              "    Bitte andere Abkürzung|"_ansi
              "                 eingeben!"};
    case Message::kClientHasData:
      return {kStop,
              "Für den Mandanten existieren|"_ansi
              "schon Daten. Soll der Mandant|"
              "  trotzdem gelöscht werden ?"_ansi};
    case Message::kNoClient:
      return {kStop,
              "Noch keinen Mandant gewählt oder|"_ansi
              "eingegeben. Bitte einen definierten|"
              "          Mandanten auswählen!"_ansi};
    // A bar, a blank and a bar make an empty line. The 32000 is plain text, so a change of the
    // editor's limit has to be carried over here by hand.
    case Message::kTextTooLong:
      return {kStop,
              "Der Text ist zu groß für den KOB-Editor!|"_ansi
              "  Ich lade die ersten 32000 Bytes ein!| |"
              "   Bitte einen anderen Editor benutzen!"};
    case Message::kLeaveEditor:
      return {kQuestion,
              "            Wollen Sie wirklich| |"
              "         " +
                  gEditorTitle +
                  "| |"
                  "                   verlassen ?"};
    // Two questions in one: whether to leave at all and whether to save first. Two buttons cannot
    // tell those answers apart; kYesNoCancel can, with the third for staying.
    case Message::kSaveBeforeLeaving:
      return {kQuestion,
              "               Wollen Sie wirklich|"
              "               " +
                  gEditorTitle +
                  "|"
                  "                     verlassen ?|"
                  "              Text noch speichern ?"};
    case Message::kDiscardText:
      return {kQuestion,
              "            Wollen Sie wirklich| |"
              "             den aktuellen Text| |"
              "                   löschen ?"_ansi};
    // Serves two opposite cases, a number already taken and one not entered yet, so the wording
    // has to name both.
    case Message::kBadNumber:
      return {kStop,
              "Bitte eine andere Nummer eingeben,|"
              " da die Nummer schon vorhanden ist|"
              "  oder sie ist noch nicht eingegeben!"};
    case Message::kDeleteBooking:
      return {kQuestion,
              "aktuelle Buchung löschen|"_ansi
              "            (ja oder nein) ?"};
    // Tells the user that the old date replaces the entry, so a caller that shows this has to put
    // the old value back.
    case Message::kBadDate:
      return {kStop,
              " ACHTUNG: Sie haben das Datum|"
              "      nicht korrekt eingegeben!|"
              "TAG.MONAT.JAHR, z.B.: 01.03.1994|"
              "  Ich ersetzte die Änderung duch|"_ansi
              "             die alte Vorgabe!"};
    case Message::kRecalculate:
      return {kQuestion,
              "andere Beträge umrechnen|"_ansi
              "            (ja oder nein) ?"};
    case Message::kNoAccounts:
      return {kExclamation,
              "Sie haben noch kein Buchkonto festgelegt!|"
              "  Legen Sie zuerst einen Kontorahmen an!"};
    case Message::kImportFromInvoicing:
      return {kQuestion,
              "Möchten Sie Daten aus KOB-Faktura|"_ansi
              "       importieren (ja oder nein) ?"};
    case Message::kImportFromTill:
      return {kQuestion,
              "Möchten Sie Daten aus KOB-Kasse|"_ansi
              "       importieren (ja oder nein) ?"};
    case Message::kClearRecord:
      return {kQuestion,
              "Aktuellen Datensatz säubern|"_ansi
              "            (ja oder nein) ?"};
    // The text announces that the bookings go as well, so a yes here covers the chart and the
    // bookings together.
    case Message::kDeleteChart:
      return {kStop,
              "   Wollen Sie wirklich die Kontenrahmen|"
              "löschen? Dann müssen auch die Buchungen|"_ansi
              "gelöscht werden, dann sind alle Daten weg!| |"_ansi
              "          Sind Sie sich wirklich sicher ???"};
    case Message::kDeleteBookings:
      return {kStop,
              " Wollen Sie wirklich die Buchungen|"
              "löschen? Dann sind alle Daten weg!| |"_ansi
              "  Sind Sie sich wirklich sicher ???"};
    case Message::kDeleteDtaAccounts:
      return {kStop,
              " Wollen Sie wirklich die DTA-Konten|"
              "löschen? Dann sind diese Daten weg!| |"_ansi
              "  Sind Sie sich wirklich sicher ???"};
    case Message::kDeleteDtaBookings:
      return {kStop,
              "Wollen Sie wirklich die DTA-Buchungen|"
              " löschen? Dann sind diese Daten weg!| |"_ansi
              "    Sind Sie sich wirklich sicher ???"};
    case Message::kDeleteAssets:
      return {kStop,
              "Wollen Sie wirklich die AfA-Abschreibungen|"
              "   löschen? Dann sind diese Daten weg!| |"_ansi
              "      Sind Sie sich wirklich sicher ???"};
    case Message::kDeleteChosenData:
      return {kStop,
              "Soll ich nun wirklich die angewählten|"_ansi
              "             Datenbanken löschen?| |"_ansi
              "   Sind Sie sich wirklich sicher ???"};
    case Message::kAlreadyBookedAsSold:
      return {kStop,
              "Der AfA-Artikel ist schon als|"
              " verkauft gebucht worden!"};
    case Message::kNothingDue:
      return {kStop,
              "Der AfA-Artikel ist schon bis zum|"
              "heutigen Datum gebucht worden!"};
    case Message::kBookDepreciation:
      return {kExclamation,
              "   Haben Sie alle Angaben (z.B. Konten) für Ihre|"_ansi
              "                   AfA richtig eingestellt ?|"
              "         Änderungen werden nicht automatisch|"_ansi
              "umgebucht und müssen per Hand gebucht werden!"_ansi};
    case Message::kAssetStatusChanged:
      return {kStop,
              "   Sie haben den Status der AFA-verändert!|"_ansi
              "Sollen die Änderungen übernommen werden?| |"_ansi
              "         Änderungen werden nicht automatisch|"_ansi
              "umgebucht und müssen per Hand gebucht werden!"_ansi};
    // Names the button 'Abbruch', which only kCancel and kYesNoCancel have; with kOk or kYesNo the
    // advice would point to a button that is not there.
    case Message::kAssetChangeNotRebooked:
      return {kStop,
              "      AfA-Änderungen werden nicht automatisch|"_ansi
              "umgebucht und müssen per Hand gebucht werden!| |"_ansi
              "    Oder wählen Sie 'Abbruch', um die Änderung|"_ansi
              "     rückgängig zu machen (nicht zu speichern)!"_ansi};
    case Message::kNearlyEmpty:
      return {kStop,
              "     Das Formular ist ja fast leer!|"
              "Trotzdem speichern (ja oder nein)?"};
    case Message::kSellAsset:
      return {kStop,
              "Möchten Sie den AFA-Artikel verkaufen, haben Sie das|"_ansi
              "Buchkonto und  den Verkaufserlös richtig eingestellt ?| |"_ansi
              "              Änderungen werden nicht automatisch|"_ansi
              "   umgebucht und müssen per Hand gebucht werden!"_ansi};
    case Message::kAlreadySold: return {kStop, "Der AfA-Artikel ist schon verkaufen!"};
    case Message::kDisketteFirst:
      return {kStop,
              "Sie müssen zuerst die DTA-Disk|"_ansi
              "erstellen lassen, dann kann der|"
              "   Belegzettel erstellt werden!"};
    case Message::kNoDtaBookings: return {kStop, "Keine DTA-Buchung gefunden!"};
    case Message::kCopyRecord:
      return {kQuestion,
              "Aktuellen Datensatz kopieren|"
              "            (ja oder nein) ?"};
    case Message::kNoSuchAccount:
      return {kStop,
              "Das Konto bzw. die Kontonummer|"
              "existiert nicht! Überprüfen Sie Ihre|"_ansi
              "Angaben!"};
    case Message::kDeleteRecord:
      return {kQuestion,
              "Aktuellen Datensatz löschen|"_ansi
              "            (ja oder nein) ?"};
    case Message::kInsertReverseSide: return {kStop, "Bitte Rückseite zum Drucken einlegen!"_ansi};
    case Message::kLifeTooLong:
      return {kExclamation,
              "           Die Abschreibungsdauer ist auf|"
              "30 Jahre begrenzt. Längere Abschreibungen|"_ansi
              "können nicht automatisch Behandelt werden!"_ansi};
    case Message::kAccountInUse:
      return {kStop,
              "    Ich kann das Konto nicht löschen, da|"_ansi
              "        dieses von einer Buchung oder|"
              "           Abschreibung benutzt wird!||"
              "      Sie müssen zuerst auf ein anderes|"_ansi
              "Konto umbuchen, bzw. ein anderes wählen!"_ansi};
    case Message::kBackupFailed:
      return {kStop,
              "      Sicherung ist nicht abgeschlossen!|"
              "Es ist ein Fehler beim kopieren aufgetreten!"};
    case Message::kBackupNow:
      return {kStop,
              "Soll ich nun die aktuellen Daten|"
              "  auf dem Datenträger sichern?"_ansi};
    // Shows the first two characters of the backup directory, so a path on drive A gives "A:". An
    // empty directory is no error, since substr from position 0 then yields an empty text.
    case Message::kInsertDiskette:
      return {kStop,
              "Bitte die Diskette in das Laufwerk|"
              "                      " +
                  gBackupDir.substr(0, 2) + "   legen!"};
    case Message::kImportFailed:
      return {kStop,
              "  Fehler beim importieren| |"
              "Fehlerhafte Importdatei ?!"};
    case Message::kEmptyList:
      return {kStop,
              "Keine Daten für die Liste|"_ansi
              "           vorhanden !"};
    // ClaimNumber never lowers a counter, so the way out is the one named here: the user enters a
    // smaller number, WriteConfig stores it, and later reads let it stand while it is in range.
    case Message::kNumbersUsedUp:
      return {kStop,
              "Die Nummern sind aufgebraucht!| |"
              "Der Zähler steht hinter der letzten Nummer,|"_ansi
              "die ein Datensatz tragen kann. Setzen Sie unter|"
              "Einstellungen / Allgemein eine kleinere Nummer."};
    case Message::kNetworkBusy:
      return {kStop,
              "Netzwerkkontrolle: KOB-E/A wird von einem|"
              "   Benutzer genutzt. Warten Sie bitte bis dieser|"
              "                die Kontrolle wieder abgibt!"};
  }
  // Reached for a value without an enumerator, such as 38 or 39, which lie in a gap of the
  // numbering. The alert then appears with an empty text.
  return {kStop, ""};
}

}  // namespace

int ShowMessage(MessageButtons kind, Message number) {
  // The enum's byte can hold values past the last enumerator, and such a one would index beyond
  // the four captions. The 0 is no button's number, so Ask takes it for a no.
  if (kind > MessageButtons::kYesNoCancel) return 0;
  const auto [icon, text] = MessageCatalogue(number);
  return Alert(icon, text, 1, kButtonCaptions[static_cast<int>(kind)]);
}

}  // namespace kob
