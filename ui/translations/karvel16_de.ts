<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Messages</name>
    <message>
        <source>I couldn&apos;t open the file %1</source>
        <translation>Ich konnte die Datei %1 nicht öffnen</translation>
    </message>
    <message>
        <source>The file %1 is not an Orvane 0.9.9 savefile</source>
        <translation>Die Datei %1 ist kein Spielstand von Orvane 0.9.9</translation>
    </message>
    <message>
        <source>I could&apos;t load part of your character&apos;s data!<byte value="xd"/>
<byte value="xd"/>
If the error persists, please compress the savefile with WinZip, PKZip or similar <byte value="xd"/>
and send it to %1</source>
        <translation>Ich konnte einen Teil der Daten deines Charakters nicht laden!<byte value="xd"/>
<byte value="xd"/>
Wenn der Fehler bleibt, packe den Spielstand bitte mit WinZip, PKZip oder Ähnlichem <byte value="xd"/>
und schicke ihn an %1</translation>
    </message>
    <message>
        <source>I couldn&apos;t locate the %1 table<byte value="xd"/>
Are you sure this is a G13, G14, G15 or G16pr2 savefile?<byte value="xd"/>
<byte value="xd"/>
If so, please compress it with WinZip, PKZip or similar <byte value="xd"/>
and send it to %2!</source>
        <translation>Ich konnte die Tabelle %1 nicht finden<byte value="xd"/>
Bist du sicher, dass dies ein Spielstand von G13, G14, G15 oder G16pr2 ist?<byte value="xd"/>
<byte value="xd"/>
Wenn ja, packe ihn bitte mit WinZip, PKZip oder Ähnlichem <byte value="xd"/>
und schicke ihn an %2!</translation>
    </message>
    <message>
        <source>Skills</source>
        <extracomment>The name of a table in &quot;I couldn&apos;t locate the %1 table&quot;</extracomment>
        <translation>Fertigkeiten</translation>
    </message>
    <message>
        <source>Weapon Skills</source>
        <extracomment>The name of a table in &quot;I couldn&apos;t locate the %1 table&quot;</extracomment>
        <translation>Waffenfertigkeiten</translation>
    </message>
    <message>
        <source>Spells</source>
        <extracomment>The name of a table in &quot;I couldn&apos;t locate the %1 table&quot;</extracomment>
        <translation>Zauber</translation>
    </message>
    <message>
        <source>I couldn&apos;t locate the Equipment table<byte value="xd"/>
To find its offset, your character must have played for at least 3 turns (--just go to Terinyo!)</source>
        <translation>Ich konnte die Ausrüstungstabelle nicht finden<byte value="xd"/>
Damit ich ihre Stelle finde, muss dein Charakter mindestens 3 Züge gespielt haben (--geh einfach nach Terinyo!)</translation>
    </message>
    <message>
        <source>I couldn&apos;t locate the Equipment table<byte value="xd"/>
Are you sure this is a G13, G14, G15 or G16pr2 savefile?<byte value="xd"/>
If so, take off the item(s) you want to edit and then retry<byte value="xd"/>
(To verify its offset, I need at least 3 items)</source>
        <translation>Ich konnte die Ausrüstungstabelle nicht finden<byte value="xd"/>
Bist du sicher, dass dies ein Spielstand von G13, G14, G15 oder G16pr2 ist?<byte value="xd"/>
Wenn ja, lege die Gegenstände ab, die du bearbeiten willst, und versuche es noch einmal<byte value="xd"/>
(Um ihre Stelle zu prüfen, brauche ich mindestens 3 Gegenstände)</translation>
    </message>
    <message>
        <source>The Equipment table is too big!<byte value="xd"/>
(You are carrying more than %1 items)<byte value="xd"/>
Drop some and then retry</source>
        <translation>Die Ausrüstungstabelle ist zu groß!<byte value="xd"/>
(Du trägst mehr als %1 Gegenstände)<byte value="xd"/>
Lass einige fallen und versuche es noch einmal</translation>
    </message>
    <message>
        <source>Writing %1 failed.</source>
        <translation>Fehler beim Schreiben: %1.</translation>
    </message>
    <message>
        <source>Writing %1 failed: %2.</source>
        <extracomment>%2: why, as the system or the check after the write gave it</extracomment>
        <translation>Fehler beim Schreiben: %1: %2.</translation>
    </message>
    <message>
        <source>%1 was not written.</source>
        <translation>Nicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>%1 was not written: %2.</source>
        <extracomment>%2: why, as the system or the check after the write gave it</extracomment>
        <translation>Nicht geschrieben: %1: %2.</translation>
    </message>
    <message>
        <source>the elapsed time block</source>
        <translation>der Block der Spielzeit</translation>
    </message>
    <message>
        <source>the background block</source>
        <translation>der Block des Hintergrunds</translation>
    </message>
    <message>
        <source>the history block</source>
        <translation>der Block der Geschichte</translation>
    </message>
    <message>
        <source>the stats block</source>
        <translation>der Block der Werte</translation>
    </message>
    <message>
        <source>the attributes block</source>
        <translation>der Block der Attribute</translation>
    </message>
    <message>
        <source>the intrinsics block</source>
        <translation>der Block der Eigenschaften</translation>
    </message>
    <message>
        <source>the non-intrinsics block</source>
        <translation>der Block der Zustände</translation>
    </message>
    <message>
        <source>the corruption effects block</source>
        <translation>der Block der Verderbnis</translation>
    </message>
    <message>
        <source>the achievements block</source>
        <translation>der Block der Erfolge</translation>
    </message>
    <message>
        <source>the exploration mode block</source>
        <translation>der Block des Erkundungsmodus</translation>
    </message>
    <message>
        <source>the skills table</source>
        <translation>die Tabelle der Fertigkeiten</translation>
    </message>
    <message>
        <source>the weapon skills table</source>
        <translation>die Tabelle der Waffenfertigkeiten</translation>
    </message>
    <message>
        <source>the spells table</source>
        <translation>die Tabelle der Zauber</translation>
    </message>
    <message>
        <source>the equipment table</source>
        <translation>die Tabelle der Ausrüstung</translation>
    </message>
    <message>
        <source>the file</source>
        <extracomment>What a save writes, in &quot;Writing %1 failed&quot;</extracomment>
        <translation>die Datei</translation>
    </message>
    <message>
        <source>the file&apos;s size</source>
        <extracomment>What a save writes, in &quot;Writing %1 failed&quot;</extracomment>
        <translation>die Größe der Datei</translation>
    </message>
    <message>
        <source>the file&apos;s data to the disk</source>
        <extracomment>What a save writes, in &quot;Writing %1 failed&quot;</extracomment>
        <translation>die Daten der Datei auf den Datenträger</translation>
    </message>
    <message>
        <source>%1 lies past the end of the file</source>
        <translation>%1 liegt hinter dem Ende der Datei</translation>
    </message>
    <message>
        <source>%1 lies elsewhere in the backup or holds another number of items</source>
        <translation>%1 liegt in der Sicherungskopie an anderer Stelle oder hat eine andere Anzahl Gegenstände</translation>
    </message>
    <message>
        <source>reading it back failed: %1</source>
        <extracomment>Why a piece was not written; %1: the system&apos;s reason</extracomment>
        <translation>das Zurücklesen ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the bytes read back differ from those written</source>
        <extracomment>Why a piece was not written</extracomment>
        <translation>die zurückgelesenen Bytes weichen von den geschriebenen ab</translation>
    </message>
    <message>
        <source>it lies past the end of the file</source>
        <extracomment>Why a piece was not written</extracomment>
        <translation>sie liegt hinter dem Ende der Datei</translation>
    </message>
    <message>
        <source>it is the file that is open; save it with Save</source>
        <extracomment>Why Save As wrote nothing</extracomment>
        <translation>es ist die geöffnete Datei; speichere sie mit Speichern</translation>
    </message>
    <message>
        <source>I couldn&apos;t save the file %1!</source>
        <translation>Ich konnte die Datei %1 nicht speichern!</translation>
    </message>
    <message>
        <source>... and %1 more parts were not written.</source>
        <translation>... und %1 weitere Teile wurden nicht geschrieben.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Geschrieben: %1.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Your changes are still in the editor. Check the disk and the file, then save again.</source>
        <translation>Deine Änderungen sind noch im Editor. Prüfe den Datenträger und die Datei, dann speichere noch einmal.</translation>
    </message>
    <message>
        <source>I couldn&apos;t read the file %1: %2</source>
        <translation>Ich konnte die Datei %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>Do you want to save the file %1</source>
        <translation>Möchtest du die Datei %1 speichern</translation>
    </message>
    <message>
        <source>The file %1 has changed on disk since it was loaded (the game may have saved it).<byte value="xd"/>
<byte value="xd"/>
Overwrite: copy the file as it is now to %1.bak, then write the values of the editor over it.<byte value="xd"/>
Reload: drop your changes and load the file as it is now.<byte value="xd"/>
Cancel: write nothing and keep editing.</source>
        <translation>Die Datei %1 wurde auf dem Datenträger geändert, seit sie geladen wurde (vielleicht hat das Spiel sie gespeichert).<byte value="xd"/>
<byte value="xd"/>
Überschreiben: die Datei, wie sie jetzt ist, nach %1.bak kopieren, dann die Werte des Editors darüber schreiben.<byte value="xd"/>
Neu laden: deine Änderungen verwerfen und die Datei laden, wie sie jetzt ist.<byte value="xd"/>
Abbrechen: nichts schreiben und weiter bearbeiten.</translation>
    </message>
    <message>
        <source>The file %1 has been replaced on disk since it was loaded (the game may have saved it).<byte value="xd"/>
<byte value="xd"/>
Reload: drop your changes and load the new file.<byte value="xd"/>
Save As: write your character to another file.<byte value="xd"/>
Cancel: write nothing and keep editing.</source>
        <translation>Die Datei %1 wurde auf dem Datenträger ersetzt, seit sie geladen wurde (vielleicht hat das Spiel sie gespeichert).<byte value="xd"/>
<byte value="xd"/>
Neu laden: deine Änderungen verwerfen und die neue Datei laden.<byte value="xd"/>
Speichern unter: deinen Charakter in eine andere Datei schreiben.<byte value="xd"/>
Abbrechen: nichts schreiben und weiter bearbeiten.</translation>
    </message>
    <message>
        <source>The file %1 has been deleted since it was loaded.<byte value="xd"/>
<byte value="xd"/>
Nothing was written. Your changes are still in the editor: Save As writes them to another file.</source>
        <translation>Die Datei %1 wurde gelöscht, seit sie geladen wurde.<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts geschrieben. Deine Änderungen sind noch im Editor: Speichern unter schreibt sie in eine andere Datei.</translation>
    </message>
    <message>
        <source>The file %1 was made shorter while it was being saved; what lay past its new end was not written.<byte value="xd"/>
<byte value="xd"/>
Your changes are still in the editor: reload, or save them as another file.</source>
        <translation>Die Datei %1 wurde beim Speichern gekürzt; was hinter ihrem neuen Ende lag, wurde nicht geschrieben.<byte value="xd"/>
<byte value="xd"/>
Deine Änderungen sind noch im Editor: lade neu oder speichere sie als andere Datei.</translation>
    </message>
    <message>
        <source>The file %1 was deleted while it was being saved.<byte value="xd"/>
<byte value="xd"/>
Your changes are still in the editor: reload, or save them as another file.</source>
        <translation>Die Datei %1 wurde beim Speichern gelöscht.<byte value="xd"/>
<byte value="xd"/>
Deine Änderungen sind noch im Editor: lade neu oder speichere sie als andere Datei.</translation>
    </message>
    <message>
        <source>The file %1 was replaced while it was being saved (another program saved it too); the changes went into the old file, which is no longer there.<byte value="xd"/>
<byte value="xd"/>
Your changes are still in the editor: reload, or save them as another file.</source>
        <translation>Die Datei %1 wurde beim Speichern ersetzt (ein anderes Programm hat sie ebenfalls gespeichert); die Änderungen gingen in die alte Datei, die es nicht mehr gibt.<byte value="xd"/>
<byte value="xd"/>
Deine Änderungen sind noch im Editor: lade neu oder speichere sie als andere Datei.</translation>
    </message>
    <message>
        <source>The file %1 leads to its own backup %2; nothing was written.<byte value="xd"/>
Turn the backup off or open the file by its real name.</source>
        <translation>Die Datei %1 führt zu ihrer eigenen Sicherungskopie %2; es wurde nichts geschrieben.<byte value="xd"/>
Schalte die Sicherungskopie ab oder öffne die Datei unter ihrem wirklichen Namen.</translation>
    </message>
    <message>
        <source>I couldn&apos;t write the record of the save %1; nothing was written.<byte value="xd"/>
%2</source>
        <translation>Ich konnte das Protokoll %1 des Speicherns nicht schreiben; es wurde nichts geschrieben.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>A save of the file %1 did not finish (the editor was stopped while it wrote): some of its parts hold the new values and some the old ones.<byte value="xd"/>
<byte value="xd"/>
Finish the save: write the rest of the new values.<byte value="xd"/>
Put back: make the file as it was before that save.<byte value="xd"/>
Cancel: leave the file as it is for now.</source>
        <translation>Ein Speichern der Datei %1 wurde nicht beendet (der Editor wurde beim Schreiben angehalten): manche ihrer Teile enthalten die neuen Werte, manche die alten.<byte value="xd"/>
<byte value="xd"/>
Speichern beenden: den Rest der neuen Werte schreiben.<byte value="xd"/>
Zurücksetzen: die Datei so machen, wie sie vor diesem Speichern war.<byte value="xd"/>
Abbrechen: die Datei vorerst lassen, wie sie ist.</translation>
    </message>
    <message>
        <source>A save of the file %1 had not finished; the rest of it was written now.</source>
        <translation>Ein Speichern der Datei %1 war nicht beendet; der Rest wurde jetzt geschrieben.</translation>
    </message>
    <message>
        <source>A save of the file %1 did not finish, and I couldn&apos;t finish it: %2<byte value="xd"/>
The file holds some new values and some old ones.</source>
        <translation>Ein Speichern der Datei %1 wurde nicht beendet, und ich konnte es nicht zu Ende führen: %2<byte value="xd"/>
Die Datei enthält manche neuen Werte und manche alten.</translation>
    </message>
    <message>
        <source>The file %1 is open for viewing only: your changes cannot be saved into it.<byte value="xd"/>
<byte value="xd"/>
Save As: write them to another file.<byte value="xd"/>
Discard: drop them.<byte value="xd"/>
Cancel: keep editing.</source>
        <translation>Die Datei %1 ist nur zum Ansehen geöffnet: deine Änderungen können nicht in ihr gespeichert werden.<byte value="xd"/>
<byte value="xd"/>
Speichern unter: sie in eine andere Datei schreiben.<byte value="xd"/>
Verwerfen: sie fallen lassen.<byte value="xd"/>
Abbrechen: weiter bearbeiten.</translation>
    </message>
    <message>
        <source>I couldn&apos;t check the file %1 before saving; nothing was written.<byte value="xd"/>
%2</source>
        <translation>Ich konnte die Datei %1 vor dem Speichern nicht prüfen; es wurde nichts geschrieben.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>I couldn&apos;t lock the file %1 for saving; nothing was written.<byte value="xd"/>
%2</source>
        <translation>Ich konnte die Datei %1 zum Speichern nicht sperren; es wurde nichts geschrieben.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>I couldn&apos;t make the backup %1; nothing was written.<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Save without a backup, or Cancel to keep editing.</source>
        <translation>Ich konnte die Sicherungskopie %1 nicht anlegen; es wurde nichts geschrieben.<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Speichere ohne Sicherungskopie, oder Abbrechen, um weiter zu bearbeiten.</translation>
    </message>
    <message>
        <source>The file %1 is open for viewing only; nothing was written.</source>
        <translation>Die Datei %1 ist nur zum Ansehen geöffnet; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The skill was not added: every slot of the skills table holds an entry of this file</source>
        <translation>Die Fertigkeit wurde nicht hinzugefügt: jeder Platz der Fertigkeitstabelle hält schon einen Eintrag dieser Datei</translation>
    </message>
    <message>
        <source>A save of the file %1 did not finish: some of its parts may hold the new values and some the old ones. The file is shown as it is, and nothing was written.<byte value="xd"/>
The record of that save is %2.</source>
        <translation>Ein Speichern der Datei %1 wurde nicht beendet: manche ihrer Teile enthalten vielleicht die neuen Werte, manche die alten. Die Datei wird gezeigt, wie sie ist, und es wurde nichts geschrieben.<byte value="xd"/>
Das Protokoll dieses Speicherns ist %2.</translation>
    </message>
    <message>
        <source>The record %1 beside the file %2 was not used: %3.<byte value="xd"/>
It is left as it is; remove it if it is not yours.</source>
        <translation>Das Protokoll %1 neben der Datei %2 wurde nicht verwendet: %3.<byte value="xd"/>
Es bleibt, wie es ist; entferne es, wenn es nicht deins ist.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it has more than one name</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>es hat mehr als einen Namen</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>es gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users may write it</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>andere Benutzer dürfen es schreiben</translation>
    </message>
    <message>
        <source>it was written on another operating system</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>es wurde auf einem anderen Betriebssystem geschrieben</translation>
    </message>
    <message>
        <source>it is larger than any record of this file can be</source>
        <extracomment>Why a record was not used: &quot;... was not used: %3.&quot;</extracomment>
        <translation>es ist größer, als ein Protokoll dieser Datei sein kann</translation>
    </message>
    <message>
        <source>I couldn&apos;t read the record %1 of a save of the file %2: %3<byte value="xd"/>
It is left as it is.</source>
        <translation>Ich konnte das Protokoll %1 eines Speicherns der Datei %2 nicht lesen: %3<byte value="xd"/>
Es bleibt, wie es ist.</translation>
    </message>
    <message>
        <source>The file %1 was written by another program after a save of it had stopped half-way. The file is kept as it is, and the record of that save (%2) was removed.</source>
        <translation>Die Datei %1 wurde von einem anderen Programm geschrieben, nachdem ein Speichern auf halbem Weg abgebrochen war. Die Datei bleibt, wie sie ist, und das Protokoll dieses Speicherns (%2) wurde entfernt.</translation>
    </message>
    <message>
        <source>The file %1 was written by another program after a save of it had stopped half-way; the record of that save (%2) no longer applies. The file is shown as it is.</source>
        <translation>Die Datei %1 wurde von einem anderen Programm geschrieben, nachdem ein Speichern auf halbem Weg abgebrochen war; das Protokoll dieses Speicherns (%2) gilt nicht mehr. Die Datei wird gezeigt, wie sie ist.</translation>
    </message>
    <message>
        <source>A save of the file %1 had not finished; the file was put back as it was before that save.</source>
        <translation>Ein Speichern der Datei %1 war nicht beendet; die Datei wurde so zurückgesetzt, wie sie vor diesem Speichern war.</translation>
    </message>
    <message>
        <source>the file kept changing while I looked at it</source>
        <translation>die Datei änderte sich ständig, während ich sie prüfte</translation>
    </message>
    <message>
        <source>The parts that were written were put back: the file is as it was before the save.</source>
        <translation>Die geschriebenen Teile wurden zurückgesetzt: die Datei ist, wie sie vor dem Speichern war.</translation>
    </message>
    <message>
        <source>The file may hold some new values and some old ones. The record %1 beside it is kept: the next open or save of the file puts it right.</source>
        <translation>Die Datei enthält vielleicht manche neuen Werte und manche alten. Das Protokoll %1 daneben bleibt erhalten: das nächste Öffnen oder Speichern der Datei bringt sie in Ordnung.</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <source>Show first item</source>
        <translation>Ersten Gegenstand zeigen</translation>
    </message>
    <message>
        <source>Show previous item</source>
        <translation>Vorigen Gegenstand zeigen</translation>
    </message>
    <message>
        <source>Show next item</source>
        <translation>Nächsten Gegenstand zeigen</translation>
    </message>
    <message>
        <source>Show last item</source>
        <translation>Letzten Gegenstand zeigen</translation>
    </message>
    <message>
        <source>Muscles first, questions later</source>
        <translation>Erst die Muskeln, dann die Fragen</translation>
    </message>
    <message>
        <source>The chaos is watching you</source>
        <translation>Das Chaos beobachtet dich</translation>
    </message>
    <message>
        <source>Every hero has a past</source>
        <translation>Jeder Held hat eine Vergangenheit</translation>
    </message>
    <message>
        <source>...and pasts can be rewritten</source>
        <translation>...und Vergangenheiten lassen sich umschreiben</translation>
    </message>
    <message>
        <source>Nothing lasts forever (except -1)</source>
        <translation>Nichts währt ewig (außer -1)</translation>
    </message>
    <message>
        <source>Glory to the survivors</source>
        <translation>Ruhm den Überlebenden</translation>
    </message>
    <message>
        <source>A shield for the careful player</source>
        <translation>Ein Schild für den vorsichtigen Spieler</translation>
    </message>
    <message>
        <source>A sword for the bold player</source>
        <translation>Ein Schwert für den kühnen Spieler</translation>
    </message>
    <message>
        <source>...should have identified it first</source>
        <translation>...hätte es besser erst identifiziert</translation>
    </message>
    <message>
        <source>An unknown potion. Drink it?</source>
        <translation>Ein unbekannter Trank. Trinken?</translation>
    </message>
    <message>
        <source>%1 ; -1 = permanent</source>
        <translation>%1 ; -1 = dauerhaft</translation>
    </message>
    <message>
        <source>Min: %1 ; Max: %2</source>
        <translation>Min.: %1 ; Max.: %2</translation>
    </message>
    <message>
        <source>An editor for Orvane 0.9.9 G13, G14, G15 &amp; G16pr2 characters</source>
        <translation>Ein Editor für Charaktere von Orvane 0.9.9 G13, G14, G15 &amp; G16pr2</translation>
    </message>
    <message>
        <source>Written by the Karvel-16 developers</source>
        <translation>Geschrieben von den Karvel-16-Entwicklern</translation>
    </message>
    <message>
        <source>About Karvel-16</source>
        <translation>Über Karvel-16</translation>
    </message>
    <message>
        <source>(alpha)</source>
        <translation>(Alpha)</translation>
    </message>
    <message>
        <source>Version %1 %2</source>
        <translation>Version %1 %2</translation>
    </message>
    <message>
        <source>Alpha (highly unstable)</source>
        <translation>Alpha (höchst instabil)</translation>
    </message>
    <message>
        <source>(for Windoze 3.1+)</source>
        <translation>(für Windoze 3.1+)</translation>
    </message>
    <message>
        <source>...and the cat who sat on the keyboard</source>
        <translation>...und die Katze, die auf der Tastatur saß</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save before the stairs, save before the door;
the dungeon keeps no spare copy of you.

(scratched into an old diskette box)</source>
        <translation>Speichere vor der Treppe, speichere vor dem Tor;
das Verlies hält keine Kopie von dir vor.

(in eine alte Diskettenschachtel geritzt)</translation>
    </message>
    <message>
        <source>The stairs lead down and the torches burn low,
the goblins are many, the healers are slow;
luck is the one stat no editor can grow.</source>
        <translation>Die Treppe führt hinab, die Fackeln brennen nieder,
der Goblins sind viele, die Heiler kommen selten wieder;
Glück ist der eine Wert, den kein Editor hebt, nie und nimmer.</translation>
    </message>
    <message>
        <source>A hero is more than a file full of numbers,
but the numbers come in handy
the day the dragon wakes from its slumbers.</source>
        <translation>Ein Held ist mehr als eine Datei voller Zahlen,
doch die Zahlen sind nützlich
an dem Tag, an dem der Drache erwacht.</translation>
    </message>
    <message>
        <source>Thanksgiving...</source>
        <translation>Danksagung...</translation>
    </message>
    <message>
        <source>Thank you for using Karvel-16!

This little editor exists because players kept
asking for it, and it got better every time one
of you wrote in. Whether you rescued a hero from
a cursed amulet or just wanted to see what your
character is made of: thank you for trying it,
for your patience with its rough edges, and for
keeping your savefiles backed up.

Special thanks to:

All the players who sent in their savefiles,
healthy and broken alike. Every one of them
taught the editor something new about where the
game keeps its secrets.

Everyone who wrote a problem report, and most of
all those who wrote a second one when the first
fix did not work.

The testers, who opened, edited, saved and
reloaded characters long after it stopped being
fun, on every release of the game from G13 to
G16pr2.

The patient byte-counters who worked out the
savefile offsets, one hex dump at a time, and
shared what they found with everybody.

Those who drew and suggested pictures, and who
told us, kindly, when ours looked like potatoes.

The translators of cryptic error messages, the
proof-readers of item names and everyone who
spotted a typo in the skill lists.

The folks on the game&apos;s forums and mailing lists,
for answering the same questions with the same
good humour, year after year.


    &quot;An edited hero is still a hero,
     as long as the dungeon does not find out.&quot;


And, of course, a very big thank you to the author
of Orvane, for a game deep enough that people
want to look inside its savefiles at all.

Good luck down there, and may your next
character live long enough to need this editor.

The Karvel-16 developers
</source>
        <translation>Danke, dass du Karvel-16 benutzt!

Diesen kleinen Editor gibt es, weil Spieler immer
wieder nach ihm gefragt haben, und er wurde jedes
Mal besser, wenn einer von euch geschrieben hat.
Ob du einen Helden von einem verfluchten Amulett
befreit hast oder nur sehen wolltest, woraus dein
Charakter gemacht ist: danke fürs Ausprobieren,
für deine Geduld mit seinen rauen Kanten und dafür,
dass du Sicherungskopien deiner Spielstände hast.

Besonderer Dank geht an:

Alle Spieler, die ihre Spielstände geschickt haben,
gesunde wie kaputte. Jeder davon hat dem Editor
etwas Neues darüber beigebracht, wo das Spiel
seine Geheimnisse aufbewahrt.

Alle, die einen Fehlerbericht geschrieben haben,
und vor allem jene, die einen zweiten schrieben,
als die erste Korrektur nicht half.

Die Tester, die Charaktere geöffnet, bearbeitet,
gespeichert und neu geladen haben, lange nachdem
es keinen Spaß mehr machte, für jede Ausgabe des
Spiels von G13 bis G16pr2.

Die geduldigen Bytezähler, die die Stellen im
Spielstand herausgefunden haben, einen Hex-Dump
nach dem anderen, und mit allen geteilt haben,
was sie fanden.

Alle, die Bilder gezeichnet und vorgeschlagen und
uns freundlich gesagt haben, wenn unsere wie
Kartoffeln aussahen.

Die Übersetzer rätselhafter Fehlermeldungen, die
Korrekturleser der Gegenstandsnamen und alle, die
einen Tippfehler in den Fertigkeitslisten fanden.

Die Leute in den Foren und auf den Mailinglisten
des Spiels, die dieselben Fragen mit derselben
guten Laune beantwortet haben, Jahr für Jahr.


    „Ein bearbeiteter Held ist immer noch ein Held,
     solange das Verlies es nicht merkt.“


Und natürlich ein ganz großes Dankeschön an den
Autor von Orvane, für ein Spiel, das so tief ist,
dass man überhaupt in seine Spielstände schauen will.

Viel Glück da unten, und möge dein nächster
Charakter lange genug leben, um diesen Editor
zu brauchen.

Die Karvel-16-Entwickler
</translation>
    </message>
    <message>
        <source>&amp;Attributes &amp;&amp; Stats</source>
        <translation>&amp;Attribute &amp;&amp; Werte</translation>
    </message>
    <message>
        <source>&amp;Background &amp;&amp; Elapsed Time</source>
        <translation>&amp;Hintergrund &amp;&amp; Spielzeit</translation>
    </message>
    <message>
        <source>&amp;Corruption Effects</source>
        <translation>&amp;Verderbnis</translation>
    </message>
    <message>
        <source>E&amp;quipment</source>
        <translation>Aus&amp;rüstung</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Geschichte</translation>
    </message>
    <message>
        <source>I&amp;ntrinsics</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>N&amp;on-Intrinsics</source>
        <translation>&amp;Zustände</translation>
    </message>
    <message>
        <source>&amp;Skills &amp;&amp; Spells</source>
        <translation>&amp;Fertigkeiten &amp;&amp; Zauber</translation>
    </message>
    <message>
        <source>Some Achievements &amp;&amp; E&amp;xploration Mode</source>
        <translation>Erfolge &amp;&amp; Erkundungs&amp;modus</translation>
    </message>
    <message>
        <source>Open Orvane savefile</source>
        <translation>Orvane-Spielstand öffnen</translation>
    </message>
    <message>
        <source>Orvane savefiles (*.svg);;All files (*)</source>
        <translation>Orvane-Spielstände (*.svg);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save the character as</source>
        <translation>Charakter speichern unter</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>C&amp;hanges...</source>
        <translation>Än&amp;derungen...</translation>
    </message>
    <message>
        <source>Restore the &amp;backup...</source>
        <translation>Sicherungskopie &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Keep a backup when saving</source>
        <translation>Beim Speichern eine Sicherungs&amp;kopie behalten</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Thank you!</source>
        <translation>&amp;Danke!</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Close File</source>
        <translation>Datei schließen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Undo changes (Reload File)</source>
        <translation>Änderungen verwerfen (Datei neu laden)</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Press [Page Up] to go to the previous notebook page
<byte value="xd"/>Press [Page Down] to go to the next notebook page</source>
        <translation>Drücke [Bild auf], um zur vorigen Seite des Notizbuchs zu gehen
<byte value="xd"/>Drücke [Bild ab], um zur nächsten Seite des Notizbuchs zu gehen</translation>
    </message>
    <message>
        <source>%1 (knowledge)</source>
        <translation>%1 (Wissen)</translation>
    </message>
    <message>
        <source>%1 (effectivity)</source>
        <translation>%1 (Wirksamkeit)</translation>
    </message>
    <message>
        <source>Item %1: %2</source>
        <translation>Gegenstand %1: %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>on</source>
        <translation>an</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Undo (the %n oldest edits can no longer be undone)</source>
        <translation>
            <numerusform>&amp;Rückgängig (die älteste Änderung kann nicht mehr rückgängig gemacht werden)</numerusform>
            <numerusform>&amp;Rückgängig (die %n ältesten Änderungen können nicht mehr rückgängig gemacht werden)</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>%1 %2 to %3</source>
        <translation>%1 %2 auf %3</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>  %1: %2 -&gt; %3</source>
        <translation>  %1: %2 -&gt; %3</translation>
    </message>
    <message>
        <source>Nothing was changed since the file was loaded or saved.</source>
        <translation>Seit die Datei geladen oder gespeichert wurde, wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>  ... and %n more lines (File &gt; Changes... lists them all)</source>
        <translation>
            <numerusform>  ... und %n weitere Zeile (Datei &gt; Änderungen... zeigt alle)</numerusform>
            <numerusform>  ... und %n weitere Zeilen (Datei &gt; Änderungen... zeigt alle)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 change is waiting to be saved:
%1</source>
        <translation>1 Änderung wartet darauf, gespeichert zu werden:
%1</translation>
    </message>
    <message numerus="yes">
        <source>%n changes are waiting to be saved:
%1</source>
        <translation>
            <numerusform>%n Änderung wartet darauf, gespeichert zu werden:
%1</numerusform>
            <numerusform>%n Änderungen warten darauf, gespeichert zu werden:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>There is no backup %1 that I could load.</source>
        <translation>Es gibt keine Sicherungskopie %1, die ich laden könnte.</translation>
    </message>
    <message>
        <source>There is no backup %1 that I could load:<byte value="xd"/>
%2</source>
        <translation>Es gibt keine Sicherungskopie %1, die ich laden könnte:<byte value="xd"/>
%2</translation>
    </message>
    <message numerus="yes">
        <source>  ... and %n more lines</source>
        <translation>
            <numerusform>  ... und %n weitere Zeile</numerusform>
            <numerusform>  ... und %n weitere Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore the backup %1?</source>
        <translation>Die Sicherungskopie %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>It holds the values shown now.</source>
        <translation>Sie enthält die Werte, die jetzt zu sehen sind.</translation>
    </message>
    <message>
        <source>It would change:</source>
        <translation>Sie würde ändern:</translation>
    </message>
    <message>
        <source>The file as it is now is kept as the new backup, so this can be undone.</source>
        <translation>Die Datei, wie sie jetzt ist, bleibt als neue Sicherungskopie erhalten; das lässt sich also rückgängig machen.</translation>
    </message>
    <message>
        <source>Restore the backup</source>
        <translation>Sicherungskopie wiederherstellen</translation>
    </message>
    <message>
        <source>I couldn&apos;t restore the backup %1: %2</source>
        <translation>Ich konnte die Sicherungskopie %1 nicht wiederherstellen: %2</translation>
    </message>
    <message>
        <source>Opening file...</source>
        <translation>Datei wird geöffnet...</translation>
    </message>
    <message>
        <source>Editing character: %1 (Read-only)</source>
        <translation>Bearbeiteter Charakter: %1 (nur lesen)</translation>
    </message>
    <message>
        <source>Editing character: %1</source>
        <translation>Bearbeiteter Charakter: %1</translation>
    </message>
    <message>
        <source>Loading fixed-offset data...</source>
        <translation>Daten an festen Stellen werden geladen...</translation>
    </message>
    <message>
        <source>Loading variable-offset data...</source>
        <translation>Daten an wechselnden Stellen werden geladen...</translation>
    </message>
    <message>
        <source>Saving changes...</source>
        <translation>Änderungen werden gespeichert...</translation>
    </message>
    <message>
        <source>Closing file...</source>
        <translation>Datei wird geschlossen...</translation>
    </message>
    <message>
        <source>The file changed on disk (the game may have saved it)</source>
        <translation>Die Datei wurde auf dem Datenträger geändert (vielleicht hat das Spiel sie gespeichert)</translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation>&amp;Weiter bearbeiten</translation>
    </message>
    <message>
        <source>Your parents were poor people. Hunger and cold were your first teachers; they taught you to live on little.</source>
        <translation>Deine Eltern waren arme Leute. Hunger und Kälte waren deine ersten Lehrer; sie brachten dir bei, mit wenig auszukommen.</translation>
    </message>
    <message>
        <source>Your parents belong to the lower class. They toiled from dawn to dusk in fields and mills, and you learned that nothing comes for free and that honest work is all you can trust.</source>
        <translation>Deine Eltern gehören zur Unterschicht. Sie schufteten von früh bis spät auf Feldern und in Mühlen, und du hast gelernt, dass nichts umsonst ist und man nur ehrlicher Arbeit trauen kann.</translation>
    </message>
    <message>
        <source>Your parents belong to the middle class. Your home was modest but warm, and you were raised to value books, thrift, truth and good manners.</source>
        <translation>Deine Eltern gehören zur Mittelschicht. Dein Zuhause war bescheiden, aber warm, und man erzog dich dazu, Bücher, Sparsamkeit, Wahrheit und gute Sitten zu schätzen.</translation>
    </message>
    <message>
        <source>Your parents belong to the nobility. You were born into silk and servants and never worried about bread.</source>
        <translation>Deine Eltern gehören zum Adel. Du wurdest in Seide und Dienerschaft geboren und musstest dich nie um Brot sorgen.</translation>
    </message>
    <message>
        <source>Your parents are travelling adventurers. Both of them left you with kin while they roamed.</source>
        <translation>Deine Eltern sind reisende Abenteurer. Beide ließen dich bei Verwandten, während sie umherzogen.</translation>
    </message>
    <message>
        <source>Your parents are travelling adventurers. They took you with them on the road, and a wagon was your nursery.</source>
        <translation>Deine Eltern sind reisende Abenteurer. Sie nahmen dich mit auf die Straße, und ein Wagen war deine Kinderstube.</translation>
    </message>
    <message>
        <source>Your father is a guildmaster. You grew up amid ledgers and scribes and could add before you could read.</source>
        <translation>Dein Vater ist ein Gildenmeister. Du bist zwischen Rechnungsbüchern und Schreibern aufgewachsen und konntest rechnen, bevor du lesen konntest.</translation>
    </message>
    <message>
        <source>Your mother is a mighty enchantress. Strange lights and whispered words filled your nursery, and the low hum of magic was your first lullaby.</source>
        <translation>Deine Mutter ist eine mächtige Zauberin. Seltsame Lichter und geflüsterte Worte erfüllten deine Kinderstube, und das leise Summen der Magie war dein erstes Wiegenlied.</translation>
    </message>
    <message>
        <source>Your father was an accomplished hunter and warrior. His stories of the forest filled your early years.</source>
        <translation>Dein Vater war ein vollendeter Jäger und Krieger. Seine Geschichten vom Wald erfüllten deine frühen Jahre.</translation>
    </message>
    <message>
        <source>Your mother was a wise shaman and healer. Her herbs and chants surrounded you, and you grew up among the spirits.</source>
        <translation>Deine Mutter war eine weise Schamanin und Heilerin. Ihre Kräuter und Gesänge umgaben dich, und du bist unter den Geistern aufgewachsen.</translation>
    </message>
    <message>
        <source>As a young child you were often alone. With no one to play with, you roamed the woods and fields and learned to rely on yourself.</source>
        <translation>Als kleines Kind warst du oft allein. Ohne Spielgefährten streiftest du durch Wälder und Felder und lerntest, dich auf dich selbst zu verlassen.</translation>
    </message>
    <message>
        <source>As a child your parents cared a lot for you. You felt safe and loved, and grew up with a calm, trusting heart.</source>
        <translation>Als Kind wurdest du von deinen Eltern liebevoll umsorgt. Du fühltest dich sicher und geliebt und wuchsest mit einem ruhigen, vertrauensvollen Herzen auf.</translation>
    </message>
    <message>
        <source>During your childhood one of your uncles taught you the rudiments of swordplay. Every morning he drilled you in the yard with a wooden blade until your arms ached. You cursed him then, but you learned footwork, balance, and the will to keep fighting.</source>
        <translation>In deiner Kindheit brachte dir einer deiner Onkel die Grundlagen des Schwertkampfs bei. Jeden Morgen drillte er dich im Hof mit einer Holzklinge, bis dir die Arme schmerzten. Damals hast du ihn verflucht, aber du lerntest Beinarbeit, Gleichgewicht und den Willen weiterzukämpfen.</translation>
    </message>
    <message>
        <source>In your childhood you were tortured by your cruel parents. The pain made you hard, wary and deeply bitter.</source>
        <translation>In deiner Kindheit wurdest du von deinen grausamen Eltern gequält. Der Schmerz machte dich hart, misstrauisch und zutiefst verbittert.</translation>
    </message>
    <message>
        <source>As a child you lived through happy days. Games, songs and long summer nights were your world, and you grew into a cheerful soul.</source>
        <translation>Als Kind hast du glückliche Tage erlebt. Spiele, Lieder und lange Sommernächte waren deine Welt, und du wurdest zu einer fröhlichen Seele.</translation>
    </message>
    <message>
        <source>As a child you had to survive pretty much on your own in the streets. You learned to beg, to steal and to run away, and you trust no one who smiles too fast.</source>
        <translation>Als Kind musstest du dich weitgehend allein auf der Straße durchschlagen. Du lerntest zu betteln, zu stehlen und davonzulaufen, und du traust niemandem, der zu schnell lächelt.</translation>
    </message>
    <message>
        <source>In your childhood you were a credit to your family. Dutiful and quick to learn, you made them proud.</source>
        <translation>In deiner Kindheit warst du eine Ehre für deine Familie. Pflichtbewusst und gelehrig, hast du sie stolz gemacht.</translation>
    </message>
    <message>
        <source>In your childhood you were fascinated by your grandfather&apos;s books. You spent hours puzzling over their runes, and your mind grew sharp and curious.</source>
        <translation>In deiner Kindheit faszinierten dich die Bücher deines Großvaters. Stundenlang rätseltest du über ihren Runen, und dein Geist wurde scharf und neugierig.</translation>
    </message>
    <message>
        <source>As a child you were not accepted by the other kids, who scorned you. You grew quiet, stubborn and proud.</source>
        <translation>Als Kind wurdest du von den anderen Kindern nicht angenommen; sie verachteten dich. Du wurdest still, eigensinnig und stolz.</translation>
    </message>
    <message>
        <source>As a child you were very active and restless, always climbing, racing and wrestling. Your body grew hard.</source>
        <translation>Als Kind warst du sehr lebhaft und rastlos, immer am Klettern, Rennen und Raufen. Dein Körper wurde hart.</translation>
    </message>
    <message>
        <source>As a youth you spent a lot of time in the temple, listening to the priests. Their sermons gave you a firm faith and a sense of right and wrong that has never left you.</source>
        <translation>Als Jugendlicher hast du viel Zeit im Tempel verbracht und den Priestern zugehört. Ihre Predigten gaben dir einen festen Glauben und ein Gespür für Recht und Unrecht, das dich nie verlassen hat.</translation>
    </message>
    <message>
        <source>In your youth you worked a lot to help your family, hauling sacks and mending fences. The hard work made you tough and built your endurance.</source>
        <translation>In deiner Jugend hast du viel gearbeitet, um deiner Familie zu helfen, Säcke geschleppt und Zäune geflickt. Die harte Arbeit machte dich zäh und ausdauernd.</translation>
    </message>
    <message>
        <source>In your youth you became seriously ill and lay abed for many months. You nearly died, but the fever broke at last. Your body remained frail, yet the long hours of stillness taught you patience.</source>
        <translation>In deiner Jugend wurdest du schwer krank und lagst viele Monate im Bett. Fast wärst du gestorben, doch endlich sank das Fieber. Dein Körper blieb schwach, doch die langen Stunden der Stille lehrten dich Geduld.</translation>
    </message>
    <message>
        <source>During your youth you had a lot of friends and spent your days with them in taverns and markets. You learned to talk, charm and bargain.</source>
        <translation>In deiner Jugend hattest du viele Freunde und verbrachtest deine Tage mit ihnen in Schenken und auf Märkten. Du lerntest zu reden, zu bezaubern und zu feilschen.</translation>
    </message>
    <message>
        <source>In your youth you enjoyed competition against others in races and bouts. You still hate to lose.</source>
        <translation>In deiner Jugend hast du dich gern mit anderen in Wettläufen und Kämpfen gemessen. Du verlierst noch immer ungern.</translation>
    </message>
    <message>
        <source>During your youth you were very lazy. You slept late, shirked work and idled about while others toiled. You learned very little, but you sleep well.</source>
        <translation>In deiner Jugend warst du sehr faul. Du schliefst lange, drücktest dich vor der Arbeit und faulenztest, während andere schufteten. Du hast sehr wenig gelernt, aber du schläfst gut.</translation>
    </message>
    <message>
        <source>As a kid you often watched the adult hunters set out. You learned to read tracks and to move silently in the forest.</source>
        <translation>Als Kind hast du oft zugesehen, wie die erwachsenen Jäger aufbrachen. Du lerntest, Spuren zu lesen und dich lautlos im Wald zu bewegen.</translation>
    </message>
    <message>
        <source>During your youth you embarked on many small adventures in the nearby hills, exploring caves and ruins. You learned to keep your head when danger is near.</source>
        <translation>In deiner Jugend hast du viele kleine Abenteuer in den nahen Hügeln erlebt und Höhlen und Ruinen erkundet. Du lerntest, einen kühlen Kopf zu bewahren, wenn Gefahr droht.</translation>
    </message>
    <message>
        <source>During your youth you traveled to nearby tribes with your elders, trading goods and tales. You learned their tongues and their customs.</source>
        <translation>In deiner Jugend bist du mit deinen Ältesten zu benachbarten Stämmen gereist und hast Waren und Geschichten getauscht. Du lerntest ihre Sprachen und ihre Sitten.</translation>
    </message>
    <message>
        <source>In your youth you strived very hard to master a craft. Day by day you practised at the workbench, and your hands grew deft and quick.</source>
        <translation>In deiner Jugend hast du hart daran gearbeitet, ein Handwerk zu meistern. Tag für Tag übtest du an der Werkbank, und deine Hände wurden geschickt und flink.</translation>
    </message>
    <message>
        <source>As a young adult you spent a lot of time in the city library, poring over tomes of history, lore and arcane theory. The scholars there endured your questions, and you left with a sharp mind and a thirst for knowledge.</source>
        <translation>Als junger Erwachsener hast du viel Zeit in der Stadtbibliothek verbracht, über Wälzern zu Geschichte, Überlieferung und arkaner Lehre. Die Gelehrten dort ertrugen deine Fragen, und du gingst mit scharfem Verstand und Wissensdurst.</translation>
    </message>
    <message>
        <source>Your path was always clearly lying before you. You knew early on what you wanted to become and pursued that goal with single-minded resolve. Doubt rarely troubled you, and your confidence carried you through many trials.</source>
        <translation>Dein Weg lag immer klar vor dir. Du wusstest früh, was du werden wolltest, und verfolgtest dieses Ziel mit unbeirrbarer Entschlossenheit. Zweifel plagten dich selten, und deine Zuversicht trug dich durch viele Prüfungen.</translation>
    </message>
    <message>
        <source>As a young adult you left your home to seek your fortune in distant realms. You crossed mountains and deserts, slept under foreign stars and earned your bread with any work you could find. The road taught you to adapt and to face the unknown without fear.</source>
        <translation>Als junger Erwachsener hast du deine Heimat verlassen, um dein Glück in fernen Reichen zu suchen. Du überquertest Gebirge und Wüsten, schliefst unter fremden Sternen und verdientest dein Brot mit jeder Arbeit, die du finden konntest. Die Straße lehrte dich, dich anzupassen und dem Unbekannten ohne Furcht zu begegnen.</translation>
    </message>
    <message>
        <source>Your young adulthood was characterized by hard and dangerous work as a mercenary. You fought in border wars for whoever paid best, saw many comrades fall and learned to survive in battle. The years left you with scars, a steady sword arm and no illusions.</source>
        <translation>Deine jungen Erwachsenenjahre waren von harter und gefährlicher Arbeit als Söldner geprägt. Du kämpftest in Grenzkriegen für den, der am besten zahlte, sahst viele Kameraden fallen und lerntest, im Kampf zu überleben. Die Jahre ließen dir Narben, einen ruhigen Schwertarm und keine Illusionen.</translation>
    </message>
    <message>
        <source>Your life as a young adult was characterized by idleness and excess. You drank, gambled and squandered your coin, and learned little of value.</source>
        <translation>Dein Leben als junger Erwachsener war von Müßiggang und Ausschweifung geprägt. Du hast getrunken, gespielt und dein Geld verprasst und wenig von Wert gelernt.</translation>
    </message>
    <message>
        <source>As a young adult you were a credit to your family. You served your village with honour, helped those in need and earned the respect of your elders. Your sense of duty has never wavered.</source>
        <translation>Als junger Erwachsener warst du eine Ehre für deine Familie. Du dientest deinem Dorf mit Ehre, halfst Bedürftigen und erwarbst dir den Respekt der Ältesten. Dein Pflichtgefühl hat nie gewankt.</translation>
    </message>
    <message>
        <source>As a young adult you had to work as a servant in a rich lord&apos;s house. You learned to be patient and discreet, to listen more than you talk and to notice what others miss.</source>
        <translation>Als junger Erwachsener musstest du als Diener im Haus eines reichen Herrn arbeiten. Du lerntest, geduldig und verschwiegen zu sein, mehr zuzuhören als zu reden und zu bemerken, was andere übersehen.</translation>
    </message>
    <message>
        <source>As a young adult you tried many occupations but stayed with none of them. You picked up a bit of everything but truly mastered nothing.</source>
        <translation>Als junger Erwachsener hast du viele Berufe ausprobiert, bist aber bei keinem geblieben. Du hast von allem ein wenig gelernt, aber nichts wirklich gemeistert.</translation>
    </message>
    <message>
        <source>As a young adult you more and more turned to the study of the stars and the old powers. What you uncovered robbed you of sleep but sharpened your mind.</source>
        <translation>Als junger Erwachsener hast du dich mehr und mehr dem Studium der Sterne und der alten Mächte zugewandt. Was du aufdecktest, raubte dir den Schlaf, schärfte aber deinen Verstand.</translation>
    </message>
    <message>
        <source>As a young adult your family was killed in a raid. Grief and fury drove you from your home in search of revenge.</source>
        <translation>Als du ein junger Erwachsener warst, wurde deine Familie bei einem Überfall getötet. Trauer und Zorn trieben dich aus deiner Heimat, auf der Suche nach Rache.</translation>
    </message>
    <message>
        <source>You won the game</source>
        <translation>Du hast das Spiel gewonnen</translation>
    </message>
    <message>
        <source>You ran out of luck</source>
        <translation>Dein Glück ist aufgebraucht</translation>
    </message>
    <message>
        <source>You saved Didivadirod from certain death</source>
        <translation>Du hast Didivadirod vor dem sicheren Tod gerettet</translation>
    </message>
    <message>
        <source>You&apos;re a member of the thieves guild</source>
        <translation>Du bist Mitglied der Diebesgilde</translation>
    </message>
    <message>
        <source>You adhered to the principles of the Cat Lord</source>
        <translation>Du bist den Grundsätzen des Katzenfürsten gefolgt</translation>
    </message>
    <message>
        <source>You&apos;re a crowned champion</source>
        <translation>Du bist ein gekrönter Champion</translation>
    </message>
    <message>
        <source>You&apos;re a fallen champion</source>
        <translation>Du bist ein gefallener Champion</translation>
    </message>
    <message>
        <source>You&apos;re a true and pure paragon of Order</source>
        <translation>Du bist ein wahres und reines Vorbild der Ordnung</translation>
    </message>
    <message>
        <source>Some Achievements:</source>
        <translation>Einige Erfolge:</translation>
    </message>
    <message>
        <source>Exploration Mode:</source>
        <translation>Erkundungsmodus:</translation>
    </message>
    <message>
        <source>Exploration Mode</source>
        <translation>Erkundungsmodus</translation>
    </message>
    <message>
        <source>Times you cheated Death:</source>
        <translation>So oft den Tod betrogen:</translation>
    </message>
    <message>
        <source>Exploration mode enables you to &quot;cheat Death&quot;, but you won&apos;t enter the highscores</source>
        <translation>Im Erkundungsmodus kannst du „den Tod betrügen“, kommst aber nicht in die Bestenliste</translation>
    </message>
    <message>
        <source>Attribute to edit</source>
        <translation>Zu bearbeitendes Attribut</translation>
    </message>
    <message>
        <source>Maximum attribute to edit</source>
        <translation>Zu bearbeitendes Höchstattribut</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Stufe:</translation>
    </message>
    <message>
        <source>Experience:</source>
        <translation>Erfahrung:</translation>
    </message>
    <message>
        <source>HP:</source>
        <translation>LP:</translation>
    </message>
    <message>
        <source>&quot;Max. HP&quot;:</source>
        <translation>Max. LP:</translation>
    </message>
    <message>
        <source>PP:</source>
        <translation>KP:</translation>
    </message>
    <message>
        <source>&quot;Max. PP&quot;:</source>
        <translation>Max. KP:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Turns needed to heal 1 HP:</source>
        <translation>Züge bis 1 LP geheilt ist:</translation>
    </message>
    <message>
        <source>Turns needed to regenerate 1 PP:</source>
        <translation>Züge bis 1 KP erneuert ist:</translation>
    </message>
    <message>
        <source>Satiation Level:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Alcohol level:</source>
        <translation>Alkoholpegel:</translation>
    </message>
    <message>
        <source>Corruption:</source>
        <translation>Verderbnis:</translation>
    </message>
    <message>
        <source>Companions killed:</source>
        <translation>Getötete Gefährten:</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Gesinnung:</translation>
    </message>
    <message>
        <source>-10000 .. 10000  (Negative for Chaotic; 0 for Neutral=; positive for Lawful)</source>
        <translation>-10000 .. 10000  (negativ für chaotisch; 0 für neutral; positiv für rechtschaffen)</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>Attribute:</translation>
    </message>
    <message>
        <source>Stats:</source>
        <translation>Werte:</translation>
    </message>
    <message>
        <source>Race:</source>
        <translation>Volk:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Klasse:</translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <source>Eye Color:</source>
        <translation>Augenfarbe:</translation>
    </message>
    <message>
        <source>Hair Color:</source>
        <translation>Haarfarbe:</translation>
    </message>
    <message>
        <source>Complexion:</source>
        <translation>Teint:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>1 cm = 0.393 in</source>
        <translation>1 cm = 0,393 Zoll</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>1 kg = 2.2046 lb</source>
        <translation>1 kg = 2,2046 Pfund (engl.)</translation>
    </message>
    <message>
        <source>Age:</source>
        <translation>Alter:</translation>
    </message>
    <message>
        <source>Unnatural Age:</source>
        <translation>Unnatürliches Alter:</translation>
    </message>
    <message>
        <source>Scars:</source>
        <translation>Narben:</translation>
    </message>
    <message>
        <source>Birthday / Day:</source>
        <translation>Geburtstag / Tag:</translation>
    </message>
    <message>
        <source>Years:</source>
        <translation>Jahre:</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Tage:</translation>
    </message>
    <message>
        <source>Hours:</source>
        <translation>Stunden:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Minuten:</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Sekunden:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Birthday / Month:</source>
        <translation>Geburtstag / Monat:</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>Your close attunement to corrupted astral space allows teleportation</source>
        <translation>Deine enge Bindung an den verderbten Astralraum erlaubt dir Teleportation</translation>
    </message>
    <message>
        <source>Your corrupted tissue seems to heal much faster</source>
        <translation>Dein verderbtes Gewebe scheint viel schneller zu heilen</translation>
    </message>
    <message>
        <source>Poison drips from your hands</source>
        <translation>Gift tropft von deinen Händen</translation>
    </message>
    <message>
        <source>You exhale sulphur</source>
        <translation>Du atmest Schwefel aus</translation>
    </message>
    <message>
        <source>(Ch: -4)</source>
        <translation>(Ch: -4)</translation>
    </message>
    <message>
        <source>You have grown thorns</source>
        <translation>Dir sind Dornen gewachsen</translation>
    </message>
    <message>
        <source>(3d3 melee damage, Dx: -2, Ap: -3)</source>
        <translation>(3d3 Nahkampfschaden, Dx: -2, Ap: -3)</translation>
    </message>
    <message>
        <source>Your skin is covered by tough scales</source>
        <translation>Deine Haut ist von zähen Schuppen bedeckt</translation>
    </message>
    <message>
        <source>(PV: +8, Dx: -6, Ap: -4)</source>
        <translation>(PV: +8, Dx: -6, Ap: -4)</translation>
    </message>
    <message>
        <source>You have grown horns</source>
        <translation>Dir sind Hörner gewachsen</translation>
    </message>
    <message>
        <source>(+3 melee damage, Ap: -4)</source>
        <translation>(+3 Nahkampfschaden, Ap: -4)</translation>
    </message>
    <message>
        <source>Your antennae explore the details of your environment</source>
        <translation>Deine Fühler erkunden die Einzelheiten deiner Umgebung</translation>
    </message>
    <message>
        <source>(Ap: -4)</source>
        <translation>(Ap: -4)</translation>
    </message>
    <message>
        <source>You have grown a total of 12 eyes</source>
        <translation>Dir sind insgesamt 12 Augen gewachsen</translation>
    </message>
    <message>
        <source>(Ap: -6, Pe: +6)</source>
        <translation>(Ap: -6, Pe: +6)</translation>
    </message>
    <message>
        <source>You have become extremely thin and nimble</source>
        <translation>Du bist äußerst dünn und flink geworden</translation>
    </message>
    <message>
        <source>(1/2 weight, DV: +6)</source>
        <translation>(1/2 Gewicht, DV: +6)</translation>
    </message>
    <message>
        <source>You are surrounded by an unholy aura</source>
        <translation>Dich umgibt eine unheilige Aura</translation>
    </message>
    <message>
        <source>(Ch: -10, DV: +6)</source>
        <translation>(Ch: -10, DV: +6)</translation>
    </message>
    <message>
        <source>You rage</source>
        <translation>Du rast vor Wut</translation>
    </message>
    <message>
        <source>(DV: -9, +6 melee damage)</source>
        <translation>(DV: -9, +6 Nahkampfschaden)</translation>
    </message>
    <message>
        <source>Your feet have been transformed into hooves</source>
        <translation>Deine Füße haben sich in Hufe verwandelt</translation>
    </message>
    <message>
        <source>(+8 kicking damage, Dx: -6)</source>
        <translation>(+8 Trittschaden, Dx: -6)</translation>
    </message>
    <message>
        <source>You are a living mana battery</source>
        <translation>Du bist eine lebende Manabatterie</translation>
    </message>
    <message>
        <source>You have grown a bulging cranium</source>
        <translation>Dir ist ein gewölbter Schädel gewachsen</translation>
    </message>
    <message>
        <source>(Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)</source>
        <translation>(Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)</translation>
    </message>
    <message>
        <source>You have become very light</source>
        <translation>Du bist sehr leicht geworden</translation>
    </message>
    <message>
        <source>(1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)</source>
        <translation>(1/10 Gewicht, St: -6, Dx: +4, To: -6, Ap: -6, +20 Geschwindigkeit)</translation>
    </message>
    <message>
        <source>Your muscles have stiffened slowing you down</source>
        <translation>Deine Muskeln sind steif geworden und bremsen dich</translation>
    </message>
    <message>
        <source>(base action cost: 1500 energy points, PV: +4, St: +2)</source>
        <translation>(Grundkosten einer Aktion: 1500 Energiepunkte, PV: +4, St: +2)</translation>
    </message>
    <message>
        <source>You look somewhat apish</source>
        <translation>Du siehst etwas äffisch aus</translation>
    </message>
    <message>
        <source>(St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)</source>
        <translation>(St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)</translation>
    </message>
    <message>
        <source>Corruption Effects:</source>
        <translation>Verderbnis:</translation>
    </message>
    <message>
        <source>Equipment:</source>
        <translation>Ausrüstung:</translation>
    </message>
    <message>
        <source>Object:</source>
        <translation>Objekt:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Instances:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Times it can be read:</source>
        <translation>So oft lesbar:</translation>
    </message>
    <message>
        <source>Charge:</source>
        <translation>Ladung:</translation>
    </message>
    <message>
        <source>Type of monster</source>
        <translation>Art des Monsters</translation>
    </message>
    <message>
        <source>Type of spellbook</source>
        <translation>Art des Zauberbuchs</translation>
    </message>
    <message>
        <source>Attribute modified</source>
        <translation>Verändertes Attribut</translation>
    </message>
    <message>
        <source>PV Modifier:</source>
        <translation>PV-Modifikator:</translation>
    </message>
    <message>
        <source>DV Modifier:</source>
        <translation>DV-Modifikator:</translation>
    </message>
    <message>
        <source>Melee hit bonus:</source>
        <translation>Nahkampf-Trefferbonus:</translation>
    </message>
    <message>
        <source>Melee damage bonus:</source>
        <translation>Nahkampf-Schadensbonus:</translation>
    </message>
    <message>
        <source>Missile hit bonus:</source>
        <translation>Fernkampf-Trefferbonus:</translation>
    </message>
    <message>
        <source>Missile damage bonus:</source>
        <translation>Fernkampf-Schadensbonus:</translation>
    </message>
    <message>
        <source>Blessing</source>
        <translation>Segen</translation>
    </message>
    <message>
        <source>Blessing state known</source>
        <translation>Segen bekannt</translation>
    </message>
    <message>
        <source>Identified</source>
        <translation>Identifiziert</translation>
    </message>
    <message>
        <source>Unpaid</source>
        <translation>Unbezahlt</translation>
    </message>
    <message>
        <source>Rusty</source>
        <translation>Rostig</translation>
    </message>
    <message>
        <source>Broken</source>
        <translation>Zerbrochen</translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation>Gekocht</translation>
    </message>
    <message>
        <source>Poisoned:</source>
        <translation>Vergiftet:</translation>
    </message>
    <message>
        <source>Item Number:</source>
        <translation>Gegenstand Nr.:</translation>
    </message>
    <message>
        <source>Modifier of %1</source>
        <translation>Modifikator von %1</translation>
    </message>
    <message>
        <source>Stage of the history</source>
        <translation>Abschnitt der Geschichte</translation>
    </message>
    <message>
        <source>What happened at that stage</source>
        <translation>Was in diesem Abschnitt geschah</translation>
    </message>
    <message>
        <source>Choose what happened at that stage</source>
        <translation>Wähle, was in diesem Abschnitt geschah</translation>
    </message>
    <message>
        <source>History:</source>
        <translation>Geschichte:</translation>
    </message>
    <message>
        <source>Fire resistant</source>
        <translation>Feuerresistent</translation>
    </message>
    <message>
        <source>Fire resistance Level 1?</source>
        <translation>Feuerresistenz Stufe 1?</translation>
    </message>
    <message>
        <source>Poison resistant</source>
        <translation>Giftresistent</translation>
    </message>
    <message>
        <source>Cold resistant</source>
        <translation>Kälteresistent</translation>
    </message>
    <message>
        <source>Acid resistant</source>
        <translation>Säureresistent</translation>
    </message>
    <message>
        <source>Lucky</source>
        <translation>Glückskind</translation>
    </message>
    <message>
        <source>Fate smiles upon you</source>
        <translation>Das Schicksal lächelt dir zu</translation>
    </message>
    <message>
        <source>Cursed</source>
        <translation>Verflucht</translation>
    </message>
    <message>
        <source>Sleep resistant</source>
        <translation>Schlafresistent</translation>
    </message>
    <message>
        <source>Petrification resistant</source>
        <translation>Versteinerungsresistent</translation>
    </message>
    <message>
        <source>Doomed</source>
        <translation>Verdammt</translation>
    </message>
    <message>
        <source>Able to teleport</source>
        <translation>Kann sich teleportieren</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Unsichtbar</translation>
    </message>
    <message>
        <source>Control teleportation</source>
        <translation>Beherrscht Teleportation</translation>
    </message>
    <message>
        <source>Stun resistant</source>
        <translation>Betäubungsresistent</translation>
    </message>
    <message>
        <source>Resistant to death rays</source>
        <translation>Resistent gegen Todesstrahlen</translation>
    </message>
    <message>
        <source>Paralyzation resistant</source>
        <translation>Lähmungsresistent</translation>
    </message>
    <message>
        <source>Shock resistant</source>
        <translation>Schockresistent</translation>
    </message>
    <message>
        <source>See invisible things</source>
        <translation>Sieht Unsichtbares</translation>
    </message>
    <message>
        <source>Immune to fire attacks</source>
        <translation>Immun gegen Feuerangriffe</translation>
    </message>
    <message>
        <source>Immune to acidic attacks</source>
        <translation>Immun gegen Säureangriffe</translation>
    </message>
    <message>
        <source>Immune to ice attacks</source>
        <translation>Immun gegen Eisangriffe</translation>
    </message>
    <message>
        <source>Immune to shock attacks</source>
        <translation>Immun gegen Schockangriffe</translation>
    </message>
    <message>
        <source>Able to breathe water</source>
        <translation>Kann Wasser atmen</translation>
    </message>
    <message>
        <source>Natural enemy of undead</source>
        <translation>Natürlicher Feind der Untoten</translation>
    </message>
    <message>
        <source>Resistant to confusion attacks</source>
        <translation>Resistent gegen Verwirrung</translation>
    </message>
    <message>
        <source>Intrinsics:</source>
        <translation>Eigenschaften:</translation>
    </message>
    <message>
        <source>Blind: </source>
        <translation>Blind: </translation>
    </message>
    <message>
        <source>Stunned:</source>
        <translation>Betäubt:</translation>
    </message>
    <message>
        <source>Confused:</source>
        <translation>Verwirrt:</translation>
    </message>
    <message>
        <source>Slowed:</source>
        <translation>Verlangsamt:</translation>
    </message>
    <message>
        <source>Paralyzed:</source>
        <translation>Gelähmt:</translation>
    </message>
    <message>
        <source>Sick:</source>
        <translation>Krank:</translation>
    </message>
    <message>
        <source>Deaf:</source>
        <translation>Taub:</translation>
    </message>
    <message>
        <source>Mute:</source>
        <translation>Stumm:</translation>
    </message>
    <message>
        <source>Sleeping:</source>
        <translation>Schlafend:</translation>
    </message>
    <message>
        <source>Blessed:</source>
        <translation>Gesegnet:</translation>
    </message>
    <message>
        <source>Invisible:</source>
        <translation>Unsichtbar:</translation>
    </message>
    <message>
        <source>Bleeding:</source>
        <translation>Blutend:</translation>
    </message>
    <message>
        <source>Speed boost:</source>
        <translation>Beschleunigt:</translation>
    </message>
    <message>
        <source>-1 .. 2147483647  (-1 means permanent)</source>
        <translation>-1 .. 2147483647  (-1 heißt dauerhaft)</translation>
    </message>
    <message>
        <source>Non-Intrinsics:</source>
        <translation>Zustände:</translation>
    </message>
    <message>
        <source>Knowledge:</source>
        <translation>Wissen:</translation>
    </message>
    <message>
        <source>Effectivity:</source>
        <translation>Wirksamkeit:</translation>
    </message>
    <message>
        <source>Skill to edit</source>
        <translation>Zu bearbeitende Fertigkeit</translation>
    </message>
    <message>
        <source>Weapon skill to edit</source>
        <translation>Zu bearbeitende Waffenfertigkeit</translation>
    </message>
    <message>
        <source>Spell to edit</source>
        <translation>Zu bearbeitender Zauber</translation>
    </message>
    <message>
        <source>Skills:</source>
        <translation>Fertigkeiten:</translation>
    </message>
    <message>
        <source>Weapon Skills:</source>
        <translation>Waffenfertigkeiten:</translation>
    </message>
    <message>
        <source>Spells:</source>
        <translation>Zauber:</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>&amp;Save without a backup</source>
        <translation>Ohne Sicherungskopie &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Finish the save</source>
        <translation>Speichern &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Put back</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>E&amp;xport Sheet...</source>
        <translation>Bogen e&amp;xportieren...</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>HTML page (*.html)</source>
        <translation>HTML-Seite (*.html)</translation>
    </message>
    <message>
        <source>Print the character sheet</source>
        <translation>Den Charakterbogen drucken</translation>
    </message>
    <message>
        <source>Export the character sheet</source>
        <translation>Den Charakterbogen exportieren</translation>
    </message>
    <message>
        <source>You exhale sulphur (Ch: -4)</source>
        <translation>Du atmest Schwefel aus (Ch: -4)</translation>
    </message>
    <message>
        <source>You have grown thorns (3d3 melee damage, Dx: -2, Ap: -3)</source>
        <translation>Dir sind Dornen gewachsen (3d3 Nahkampfschaden, Dx: -2, Ap: -3)</translation>
    </message>
    <message>
        <source>Your skin is covered by tough scales (PV: +8, Dx: -6, Ap: -4)</source>
        <translation>Deine Haut ist von zähen Schuppen bedeckt (PV: +8, Dx: -6, Ap: -4)</translation>
    </message>
    <message>
        <source>You have grown horns (+3 melee damage, Ap: -4)</source>
        <translation>Dir sind Hörner gewachsen (+3 Nahkampfschaden, Ap: -4)</translation>
    </message>
    <message>
        <source>Your antennae explore the details of your environment (Ap: -4)</source>
        <translation>Deine Fühler erkunden die Einzelheiten deiner Umgebung (Ap: -4)</translation>
    </message>
    <message>
        <source>You have grown a total of 12 eyes (Ap: -6, Pe: +6)</source>
        <translation>Dir sind insgesamt 12 Augen gewachsen (Ap: -6, Pe: +6)</translation>
    </message>
    <message>
        <source>You have become extremely thin and nimble (1/2 weight, DV: +6)</source>
        <translation>Du bist äußerst dünn und flink geworden (1/2 Gewicht, DV: +6)</translation>
    </message>
    <message>
        <source>You are surrounded by an unholy aura (Ch: -10, DV: +6)</source>
        <translation>Dich umgibt eine unheilige Aura (Ch: -10, DV: +6)</translation>
    </message>
    <message>
        <source>You rage (DV: -9, +6 melee damage)</source>
        <translation>Du rast vor Wut (DV: -9, +6 Nahkampfschaden)</translation>
    </message>
    <message>
        <source>Your feet have been transformed into hooves (+8 kicking damage, Dx: -6)</source>
        <translation>Deine Füße haben sich in Hufe verwandelt (+8 Trittschaden, Dx: -6)</translation>
    </message>
    <message>
        <source>You have grown a bulging cranium (Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)</source>
        <translation>Dir ist ein gewölbter Schädel gewachsen (Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)</translation>
    </message>
    <message>
        <source>You have become very light (1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)</source>
        <translation>Du bist sehr leicht geworden (1/10 Gewicht, St: -6, Dx: +4, To: -6, Ap: -6, +20 Geschwindigkeit)</translation>
    </message>
    <message>
        <source>Your muscles have stiffened slowing you down (base action cost: 1500 energy points, PV: +4, St: +2)</source>
        <translation>Deine Muskeln sind steif geworden und bremsen dich (Grundkosten einer Aktion: 1500 Energiepunkte, PV: +4, St: +2)</translation>
    </message>
    <message>
        <source>You look somewhat apish (St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)</source>
        <translation>Du siehst etwas äffisch aus (St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)</translation>
    </message>
</context>
</TS>
