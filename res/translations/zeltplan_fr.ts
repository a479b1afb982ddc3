<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AtTimeReport</name>
    <message>
        <source>Out of service:</source>
        <translation>Hors service :</translation>
    </message>
</context>
<context>
    <name>AtTimeView</name>
    <message>
        <source>Page %d of %d (Page Up, Page Down)</source>
        <translation>Page %d sur %d (Page préc., Page suiv.)</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Zeltplan</source>
        <translation>À propos de Zeltplan</translation>
    </message>
    <message>
        <source>Plans GPS satellite observations: when to observe, from where, with which satellites.</source>
        <translation>Planifie les observations des satellites GPS : quand observer, d’où, avec quels satellites.</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Zeltplan developers</source>
        <translation>Copyright © 2026 les développeurs de Zeltplan</translation>
    </message>
</context>
<context>
    <name>CCurrentTimeDlg</name>
    <message>
        <source>Current Time</source>
        <translation>Heure courante</translation>
    </message>
</context>
<context>
    <name>CCurtainDlg</name>
    <message>
        <source>Site Curtain</source>
        <translation>Rideau du site</translation>
    </message>
    <message>
        <source>Horizon Files (*.txt *.hor *.csv);;All Files (*)</source>
        <translation>Fichiers d’horizon (*.txt *.hor *.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Az :</source>
        <translation>Az :</translation>
    </message>
    <message>
        <source>Ev :</source>
        <translation>Él :</translation>
    </message>
    <message>
        <source>Elev Min :</source>
        <translation>Élév. min :</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Import Horizon</source>
        <translation>Importer un horizon</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Défaire</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refaire</translation>
    </message>
    <message>
        <source>Replace the obstruction drawn with the horizon in %1?</source>
        <translation>Remplacer l’obstruction dessinée par l’horizon de %1 ?</translation>
    </message>
    <message>
        <source>Replace the %1 obstructions drawn with the horizon in %2?</source>
        <translation>Remplacer les %1 obstructions dessinées par l’horizon de %2 ?</translation>
    </message>
    <message>
        <source>Undo brings them back.</source>
        <translation>« Défaire » les fait revenir.</translation>
    </message>
    <message>
        <source>Use Curtain is off, so the prediction ignores the curtain. Switch Use Curtain on?</source>
        <translation>« Utiliser le rideau » est désactivé : la prédiction ignore le rideau. Activer « Utiliser le rideau » ?</translation>
    </message>
    <message>
        <source>Export Horizon</source>
        <translation>Exporter un horizon</translation>
    </message>
</context>
<context>
    <name>CElevMinDlg</name>
    <message>
        <source>Elevation Min.</source>
        <translation>Élévation min.</translation>
    </message>
    <message>
        <source>Elevation &amp;mask:</source>
        <translation>&amp;Masque d’élévation :</translation>
    </message>
</context>
<context>
    <name>CEpochDlg</name>
    <message>
        <source>Prediction Epoch</source>
        <translation>Période de prédiction</translation>
    </message>
</context>
<context>
    <name>CFieldWnd</name>
    <message>
        <source>Out of range: type a value from %1 to %2</source>
        <translation>Hors limites : tapez une valeur de %1 à %2</translation>
    </message>
</context>
<context>
    <name>CGetAlmanacsDlg</name>
    <message>
        <source>Get Almanacs</source>
        <translation>Obtenir des almanachs</translation>
    </message>
    <message>
        <source>&amp;Address of the almanac page:</source>
        <translation>&amp;Adresse de la page des almanachs :</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Télécharger</translation>
    </message>
    <message>
        <source>Download the current orbit data and import them (Update Orbits)</source>
        <translation>Télécharger les données d’orbite actuelles et les importer (Mettre à jour les orbites)</translation>
    </message>
</context>
<context>
    <name>CImportProgressDlg</name>
    <message>
        <source>Import in Progress</source>
        <translation>Importation en cours</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Fichier récent</translation>
    </message>
    <message>
        <source>Import this almanac file</source>
        <translation>Importer ce fichier d’almanach</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Import almanac from a file
Open</source>
        <translation>Importer un almanach depuis un fichier
Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Print the active view
Print</source>
        <translation>Imprimer la vue active
Imprimer</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>A&amp;perçu avant impression</translation>
    </message>
    <message>
        <source>Show the active view as printed
Print Preview</source>
        <translation>Montrer la vue active telle qu’imprimée
Aperçu avant impression</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Configuration de l’impression...</translation>
    </message>
    <message>
        <source>Change the printer and the page
Print Setup</source>
        <translation>Changer d’imprimante et de page
Configuration de l’impression</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Quit the application
Exit</source>
        <translation>Quitter l’application
Quitter</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Copy the active view to the Clipboard
Copy</source>
        <translation>Copier la vue active dans le presse-papiers
Copier</translation>
    </message>
    <message>
        <source>&amp;Site...</source>
        <translation>&amp;Site...</translation>
    </message>
    <message>
        <source>Edit the prediction site and its curtain
Prediction Site</source>
        <translation>Modifier le site de prédiction et son rideau
Site de prédiction</translation>
    </message>
    <message>
        <source>&amp;Epoch...</source>
        <translation>Pé&amp;riode...</translation>
    </message>
    <message>
        <source>Edit prediction Epoch
Prediction Epoch</source>
        <translation>Modifier la période de prédiction
Période de prédiction</translation>
    </message>
    <message>
        <source>Cur. &amp;Time</source>
        <translation>Heure co&amp;urante</translation>
    </message>
    <message>
        <source>Set the current time within the epoch
Current Time</source>
        <translation>Régler l’heure courante dans la période
Heure courante</translation>
    </message>
    <message>
        <source>Time &amp;Zone...</source>
        <translation>Fuseau &amp;horaire...</translation>
    </message>
    <message>
        <source>Set the time zone of the local times
Time Zone</source>
        <translation>Régler le fuseau horaire des heures locales
Fuseau horaire</translation>
    </message>
    <message>
        <source>S&amp;vs...</source>
        <translation>Sa&amp;tellites...</translation>
    </message>
    <message>
        <source>Leave satellites out of the prediction
Satellites</source>
        <translation>Exclure des satellites de la prédiction
Satellites</translation>
    </message>
    <message>
        <source>S&amp;ystems...</source>
        <translation>S&amp;ystèmes...</translation>
    </message>
    <message>
        <source>Choose the satellite systems shown
Systems</source>
        <translation>Choisir les systèmes de satellites affichés
Systèmes</translation>
    </message>
    <message>
        <source>&amp;Elev Min...</source>
        <translation>Élévation &amp;min...</translation>
    </message>
    <message>
        <source>Set the elevation mask
Elevation Min</source>
        <translation>Régler le masque d’élévation
Élévation min.</translation>
    </message>
    <message>
        <source>&amp;Inc.Time</source>
        <translation>&amp;Avancer l’heure</translation>
    </message>
    <message>
        <source>Step the current time forward
Increase Time</source>
        <translation>Avancer l’heure courante d’un pas
Avancer l’heure</translation>
    </message>
    <message>
        <source>&amp;Dec. Time</source>
        <translation>R&amp;eculer l’heure</translation>
    </message>
    <message>
        <source>Step the current time back
Decrease Time</source>
        <translation>Reculer l’heure courante d’un pas
Reculer l’heure</translation>
    </message>
    <message>
        <source>T&amp;oolbar</source>
        <translation>&amp;Barre d’outils</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle Toolbar</source>
        <translation>Afficher ou masquer la barre d’outils
Barre d’outils</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>Barre d’é&amp;tat</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle Status Bar</source>
        <translation>Afficher ou masquer la barre d’état
Barre d’état</translation>
    </message>
    <message>
        <source>Spl&amp;it</source>
        <translation>&amp;Scinder</translation>
    </message>
    <message>
        <source>Open a pane on the next view
Split</source>
        <translation>Ouvrir un volet sur la vue suivante
Scinder</translation>
    </message>
    <message>
        <source>&amp;Unsplit</source>
        <translation>&amp;Réunir les volets</translation>
    </message>
    <message>
        <source>Close every pane but the active one
Unsplit</source>
        <translation>Fermer tous les volets sauf le volet actif
Réunir les volets</translation>
    </message>
    <message>
        <source>The options are saved as defaults.</source>
        <translation>Les options sont enregistrées comme défauts.</translation>
    </message>
    <message>
        <source>Switch to the next pane
Next Pane</source>
        <translation>Passer au volet suivant
Volet suivant</translation>
    </message>
    <message>
        <source>Switch to the previous pane
Previous Pane</source>
        <translation>Passer au volet précédent
Volet précédent</translation>
    </message>
    <message>
        <source>Show the previous almanac
Page Up</source>
        <translation>Montrer l’almanach précédent
Page précédente</translation>
    </message>
    <message>
        <source>Show the next almanac
Page Down</source>
        <translation>Montrer l’almanach suivant
Page suivante</translation>
    </message>
    <message>
        <source>Use &amp;Curtain</source>
        <translation>Utiliser le &amp;rideau</translation>
    </message>
    <message>
        <source>Apply the site&apos;s curtain
Use Curtain</source>
        <translation>Appliquer le rideau du site
Utiliser le rideau</translation>
    </message>
    <message>
        <source>&amp;GDOP</source>
        <translation>&amp;GDOP</translation>
    </message>
    <message>
        <source>Show the geometric dilution of precision
GDOP</source>
        <translation>Montrer l’affaiblissement géométrique de la précision
GDOP</translation>
    </message>
    <message>
        <source>&amp;PDOP</source>
        <translation>&amp;PDOP</translation>
    </message>
    <message>
        <source>Show the position dilution of precision
PDOP</source>
        <translation>Montrer l’affaiblissement de la précision en position
PDOP</translation>
    </message>
    <message>
        <source>&amp;HDOP</source>
        <translation>&amp;HDOP</translation>
    </message>
    <message>
        <source>Show the horizontal dilution of precision
HDOP</source>
        <translation>Montrer l’affaiblissement horizontal de la précision
HDOP</translation>
    </message>
    <message>
        <source>&amp;VDOP</source>
        <translation>&amp;VDOP</translation>
    </message>
    <message>
        <source>Show the vertical dilution of precision
VDOP</source>
        <translation>Montrer l’affaiblissement vertical de la précision
VDOP</translation>
    </message>
    <message>
        <source>&amp;TDOP</source>
        <translation>&amp;TDOP</translation>
    </message>
    <message>
        <source>Show the time dilution of precision
TDOP</source>
        <translation>Montrer l’affaiblissement de la précision en temps
TDOP</translation>
    </message>
    <message>
        <source>&amp;3D + T</source>
        <translation>&amp;3D + T</translation>
    </message>
    <message>
        <source>Solve for position and time
3D + T</source>
        <translation>Résoudre la position et le temps
3D + T</translation>
    </message>
    <message>
        <source>&amp;2D + T</source>
        <translation>&amp;2D + T</translation>
    </message>
    <message>
        <source>Solve with the height held
2D + T</source>
        <translation>Résoudre à hauteur fixée
2D + T</translation>
    </message>
    <message>
        <source>&amp;Save As Defaults</source>
        <translation>&amp;Enregistrer comme défauts</translation>
    </message>
    <message>
        <source>Keep these options
Save As Defaults</source>
        <translation>Garder ces options
Enregistrer comme défauts</translation>
    </message>
    <message>
        <source>&amp;Load Defaults</source>
        <translation>&amp;Charger les défauts</translation>
    </message>
    <message>
        <source>Return to the default options
Load Defaults</source>
        <translation>Revenir aux options par défaut
Charger les défauts</translation>
    </message>
    <message>
        <source>&amp;UTC Axis</source>
        <translation>Axe &amp;UTC</translation>
    </message>
    <message>
        <source>Add a row of UTC times to the time axis
UTC Axis</source>
        <translation>Ajouter une ligne d’heures UTC à l’axe des temps
Axe UTC</translation>
    </message>
    <message>
        <source>&amp;User&apos;s guide</source>
        <translation>&amp;Guide de l’utilisateur</translation>
    </message>
    <message>
        <source>Open the user&apos;s guide
User&apos;s Guide</source>
        <translation>Ouvrir le guide de l’utilisateur
Guide de l’utilisateur</translation>
    </message>
    <message>
        <source>&amp;Get Almanacs</source>
        <translation>&amp;Obtenir des almanachs</translation>
    </message>
    <message>
        <source>Open the almanac download page
Get Almanacs</source>
        <translation>Ouvrir la page de téléchargement des almanachs
Obtenir des almanachs</translation>
    </message>
    <message>
        <source>&amp;About Zeltplan...</source>
        <translation>À &amp;propos de Zeltplan...</translation>
    </message>
    <message>
        <source>Show the program&apos;s version
About</source>
        <translation>Montrer la version du programme
À propos</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Find &amp;Windows...</source>
        <translation>Rechercher des cré&amp;neaux...</translation>
    </message>
    <message>
        <source>Find the observation windows of the coming days
Find Windows</source>
        <translation>Rechercher les créneaux d’observation des jours à venir
Rechercher des créneaux</translation>
    </message>
    <message>
        <source>Predicting from the sample almanac shipped with the program: &lt;a href=&quot;#&quot;&gt;Update Orbits&lt;/a&gt;</source>
        <translation>Prédiction sur l’almanach d’exemple livré avec le programme : &lt;a href=&quot;#&quot;&gt;Mettre à jour les orbites&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Orbit data more than %1 days old: &lt;a href=&quot;#&quot;&gt;Update Orbits&lt;/a&gt;</source>
        <translation>Données d’orbite de plus de %1 jours : &lt;a href=&quot;#&quot;&gt;Mettre à jour les orbites&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&amp;Update Orbits...</source>
        <translation>&amp;Mettre à jour les orbites...</translation>
    </message>
    <message>
        <source>Download the current orbit data and import them
Update Orbits</source>
        <translation>Télécharger les données d’orbite actuelles et les importer
Mettre à jour les orbites</translation>
    </message>
    <message>
        <source>&amp;Sources...</source>
        <translation>&amp;Sources...</translation>
    </message>
    <message>
        <source>Edit the addresses that Update Orbits downloads from
Sources</source>
        <translation>Modifier les adresses d’où Mettre à jour les orbites télécharge
Sources</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exporter...</translation>
    </message>
    <message>
        <source>Write the active view into a PNG, SVG or PDF file
Export</source>
        <translation>Écrire la vue active dans un fichier PNG, SVG ou PDF
Exporter</translation>
    </message>
</context>
<context>
    <name>CSelSvCtrl</name>
    <message>
        <source>Used</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>Deselected</source>
        <translation>Exclu</translation>
    </message>
    <message>
        <source>No almanac</source>
        <translation>Sans almanach</translation>
    </message>
    <message>
        <source>PRN %1: %2</source>
        <translation>PRN %1 : %2</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2 : %3</translation>
    </message>
</context>
<context>
    <name>CSiteDlg</name>
    <message>
        <source>Prediction Site</source>
        <translation>Site de prédiction</translation>
    </message>
    <message>
        <source>Site Files (*.pos);;All Files (*.*)</source>
        <translation>Fichiers de site (*.pos);;Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>&amp;Name :</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>La&amp;titude :</source>
        <translation>La&amp;titude :</translation>
    </message>
    <message>
        <source>Lo&amp;ngitude :</source>
        <translation>Lo&amp;ngitude :</translation>
    </message>
    <message>
        <source>&amp;Altitude :</source>
        <translation>&amp;Hauteur ellipsoïdale :</translation>
    </message>
    <message>
        <source>Local &amp;Obstructions...</source>
        <translation>&amp;Obstructions locales...</translation>
    </message>
    <message>
        <source>The curtain&apos;s Elev Min applies only with Options &gt; Use Curtain on; Options &gt; Elev Min sets the mask that always applies.</source>
        <translation>L’élévation min. du rideau ne s’applique qu’avec Options &gt; Utiliser le rideau ; Options &gt; Élévation min. règle le masque qui s’applique toujours.</translation>
    </message>
    <message>
        <source>&amp;Load...</source>
        <translation>&amp;Charger...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Enregistrer...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>T&amp;errain...</source>
        <translation>&amp;Relief...</translation>
    </message>
    <message>
        <source>The terrain cannot be used: %1.</source>
        <translation>Le relief ne peut pas servir : %1.</translation>
    </message>
</context>
<context>
    <name>CSvDeselectDlg</name>
    <message>
        <source>SVs Deselection</source>
        <translation>Exclusion de satellites</translation>
    </message>
    <message>
        <source>Deselected SVs</source>
        <translation>Satellites exclus</translation>
    </message>
    <message>
        <source>Use &amp;all</source>
        <translation>&amp;Tous utilisés</translation>
    </message>
    <message>
        <source>Use &amp;none</source>
        <translation>&amp;Aucun utilisé</translation>
    </message>
    <message>
        <source>Every system:</source>
        <translation>Tous les systèmes :</translation>
    </message>
</context>
<context>
    <name>CTimeZoneDlg</name>
    <message>
        <source>Time Zone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <source>HH:MM:SS :</source>
        <translation>HH:MM:SS :</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Heure locale</translation>
    </message>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>UTC - HH:MM:SS</source>
        <translation>UTC - HH:MM:SS</translation>
    </message>
    <message>
        <source>(UTC - 12:00) Eniwetok, Kwajalein</source>
        <translation>(UTC - 12:00) Eniwetok, Kwajalein</translation>
    </message>
    <message>
        <source>(UTC - 11:00) Samoa, Midway Island</source>
        <translation>(UTC - 11:00) Samoa, îles Midway</translation>
    </message>
    <message>
        <source>(UTC - 10:00) Hawaii</source>
        <translation>(UTC - 10:00) Hawaï</translation>
    </message>
    <message>
        <source>(UTC - 09:00) Alaska</source>
        <translation>(UTC - 09:00) Alaska</translation>
    </message>
    <message>
        <source>(UTC - 08:00) Pacific Time (US &amp; Canada)</source>
        <translation>(UTC - 08:00) Heure du Pacifique (États-Unis et Canada)</translation>
    </message>
    <message>
        <source>(UTC - 07:00) Mountain Time (US &amp; Canada), Arizona</source>
        <translation>(UTC - 07:00) Heure des Rocheuses (États-Unis et Canada), Arizona</translation>
    </message>
    <message>
        <source>(UTC - 06:00) Central Time (US &amp; Canada), Mexico</source>
        <translation>(UTC - 06:00) Heure du Centre (États-Unis et Canada), Mexico</translation>
    </message>
    <message>
        <source>(UTC - 05:00) Eastern Time (US &amp; Canada), Bogota, Lima</source>
        <translation>(UTC - 05:00) Heure de l’Est (États-Unis et Canada), Bogota, Lima</translation>
    </message>
    <message>
        <source>(UTC - 04:00) Atlantic Time (Canada), Caracas, La Paz</source>
        <translation>(UTC - 04:00) Heure de l’Atlantique (Canada), Caracas, La Paz</translation>
    </message>
    <message>
        <source>(UTC - 03:00) Buenos Aires, Brasilia, Georgetown</source>
        <translation>(UTC - 03:00) Buenos Aires, Brasilia, Georgetown</translation>
    </message>
    <message>
        <source>(UTC - 02:00) Mid Atlantic</source>
        <translation>(UTC - 02:00) Atlantique central</translation>
    </message>
    <message>
        <source>(UTC - 01:00) Azores, Cape Verde Is.</source>
        <translation>(UTC - 01:00) Açores, îles du Cap-Vert</translation>
    </message>
    <message>
        <source>(UTC) Greenwich Mean Time, Monrovia, Casablanca</source>
        <translation>(UTC) Temps moyen de Greenwich, Monrovia, Casablanca</translation>
    </message>
    <message>
        <source>(UTC + 01:00) Paris, Berlin, Rome, Prague, Amsterdam</source>
        <translation>(UTC + 01:00) Paris, Berlin, Rome, Prague, Amsterdam</translation>
    </message>
    <message>
        <source>(UTC + 02:00) Athens, Helsinki, Istanbul, Cairo, Israel</source>
        <translation>(UTC + 02:00) Athènes, Helsinki, Istanbul, Le Caire, Israël</translation>
    </message>
    <message>
        <source>(UTC + 03:00) Baghdad, Nairobi, Moscow, Kuwait</source>
        <translation>(UTC + 03:00) Bagdad, Nairobi, Moscou, Koweït</translation>
    </message>
    <message>
        <source>(UTC + 03:30) Tehran</source>
        <translation>(UTC + 03:30) Téhéran</translation>
    </message>
    <message>
        <source>(UTC + 04:00) Abu Dhabi, Muscat, Tbilisi, Volgograd</source>
        <translation>(UTC + 04:00) Abou Dabi, Mascate, Tbilissi, Volgograd</translation>
    </message>
    <message>
        <source>(UTC + 04:30) Kabul</source>
        <translation>(UTC + 04:30) Kaboul</translation>
    </message>
    <message>
        <source>(UTC + 05:00) Islamabad, Karachi, Ekaterinburg, Tashkent</source>
        <translation>(UTC + 05:00) Islamabad, Karachi, Iekaterinbourg, Tachkent</translation>
    </message>
    <message>
        <source>(UTC + 05:30) Bombay, Calcutta, New Delhi, Colombo</source>
        <translation>(UTC + 05:30) Bombay, Calcutta, New Delhi, Colombo</translation>
    </message>
    <message>
        <source>(UTC + 06:00) Almaty, Dhaka</source>
        <translation>(UTC + 06:00) Almaty, Dacca</translation>
    </message>
    <message>
        <source>(UTC + 07:00) Bangkok, Jakarta, Hanoi</source>
        <translation>(UTC + 07:00) Bangkok, Jakarta, Hanoï</translation>
    </message>
    <message>
        <source>(UTC + 08:00) Beijing, Urumqi, Hong Kong, Perth</source>
        <translation>(UTC + 08:00) Pékin, Ürümqi, Hong Kong, Perth</translation>
    </message>
    <message>
        <source>(UTC + 09:00) Tokyo, Osaka, Seoul, Yakutsk</source>
        <translation>(UTC + 09:00) Tokyo, Osaka, Séoul, Iakoutsk</translation>
    </message>
    <message>
        <source>(UTC + 10:00) Melbourne, Sydney, Guam, Vladivostok</source>
        <translation>(UTC + 10:00) Melbourne, Sydney, Guam, Vladivostok</translation>
    </message>
    <message>
        <source>(UTC + 11:00) Magadan, Solomon Is., New Caledonia</source>
        <translation>(UTC + 11:00) Magadan, îles Salomon, Nouvelle-Calédonie</translation>
    </message>
    <message>
        <source>(UTC + 12:00) Fiji, Marshall Is., Wellington, Auckland</source>
        <translation>(UTC + 12:00) Fidji, îles Marshall, Wellington, Auckland</translation>
    </message>
    <message>
        <source>UTC + HH:MM:SS</source>
        <translation>UTC + HH:MM:SS</translation>
    </message>
    <message>
        <source>&amp;Named zone, with daylight saving</source>
        <translation>Fuseau &amp;nommé, avec l’heure d’été</translation>
    </message>
    <message>
        <source>&amp;Fixed offset from UTC</source>
        <translation>Décalage &amp;fixe par rapport à UTC</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Fuseau</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
</context>
<context>
    <name>CZeltApp</name>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>No almanac imported: %1 holds nothing usable as a %2 file.</source>
        <translation>Aucun almanach importé : %1 ne contient rien d’utilisable au format %2.</translation>
    </message>
    <message>
        <source>Imported from %1, but %2 records were skipped: the file makes no sense from byte %3 on.</source>
        <translation>Importé de %1, mais %2 enregistrements ont été ignorés : le fichier n’a plus de sens à partir de l’octet %3.</translation>
    </message>
    <message>
        <source>Imported from %1, but %2 records were skipped: they make no sense, the first at line %3.</source>
        <translation>Importé de %1, mais %2 enregistrements ont été ignorés : ils n’ont pas de sens, le premier à la ligne %3.</translation>
    </message>
    <message>
        <source>Imported from %1: %2.</source>
        <translation>Importé de %1 : %2.</translation>
    </message>
    <message>
        <source>Imported from %1, but %2 records were skipped: they make no sense.</source>
        <translation>Importé de %1, mais %2 enregistrements ont été ignorés : ils n’ont pas de sens.</translation>
    </message>
    <message>
        <source>Imported from %1, but the file could not be read to its end: only the records before that point were imported.</source>
        <translation>Importé de %1, mais le fichier n’a pas pu être lu jusqu’au bout : seuls les enregistrements d’avant ce point ont été importés.</translation>
    </message>
    <message>
        <source>No web browser could be started to open %1.</source>
        <translation>Aucun navigateur web n’a pu être lancé pour ouvrir %1.</translation>
    </message>
    <message>
        <source>All orbit and almanac files</source>
        <translation>Tous les fichiers d&apos;orbites et d&apos;almanachs</translation>
    </message>
    <message>
        <source>Imported from %1.</source>
        <translation>Importé de %1.</translation>
    </message>
    <message>
        <source>Replaced: %1.</source>
        <translation>Remplacés : %1.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 du %2</translation>
    </message>
    <message>
        <source>several files</source>
        <translation>plusieurs fichiers</translation>
    </message>
    <message>
        <source>Notices read from %1: %2, new: %3; outages in use: %4.</source>
        <translation>Avis lus dans %1 : %2, nouveaux : %3 ; indisponibilités appliquées : %4.</translation>
    </message>
</context>
<context>
    <name>CZeltView</name>
    <message>
        <source>Finding the observation days...</source>
        <translation>Recherche des jours d’observation...</translation>
    </message>
    <message>
        <source>Export View</source>
        <translation>Exporter la vue</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>Image PNG (*.png);;Dessin SVG (*.svg);;Document PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>DateCombos</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>DaysView</name>
    <message>
        <source>%d+ SVs, %s at most %.1f</source>
        <translation>%d+ sat., %s au plus %.1f</translation>
    </message>
    <message>
        <source>%d+ SVs, %s above %.1f</source>
        <translation>%d+ sat., %s au-dessus de %.1f</translation>
    </message>
    <message>
        <source>%d+ SVs (%s), %s at most %.1f</source>
        <translation>%d+ sat. (%s), %s au plus %.1f</translation>
    </message>
    <message>
        <source>%d+ SVs (%s), %s above %.1f</source>
        <translation>%d+ sat. (%s), %s au-dessus de %.1f</translation>
    </message>
    <message>
        <source>1-2 SVs short</source>
        <translation>1 à 2 sat. manquants</translation>
    </message>
    <message>
        <source>more than 2 SVs short</source>
        <translation>plus de 2 sat. manquants</translation>
    </message>
    <message>
        <source>Windows of at least %d min with at least %d SVs (%s) and %s at most %.1f are outlined</source>
        <translation>Les créneaux d’au moins %d min avec au moins %d satellites (%s) et %s au plus %.1f sont encadrés</translation>
    </message>
    <message>
        <source>%d-%d SVs</source>
        <translation>%d-%d sat.</translation>
    </message>
    <message>
        <source>%d SVs</source>
        <translation>%d sat.</translation>
    </message>
    <message>
        <source>fewer than %d SVs</source>
        <translation>moins de %d sat.</translation>
    </message>
    <message>
        <source>window of %d min or more</source>
        <translation>créneau de %d min ou plus</translation>
    </message>
    <message>
        <source>epoch</source>
        <translation>période</translation>
    </message>
    <message>
        <source>Windows of at least %d min with at least %d SVs and %s at most %.1f are outlined</source>
        <translation>Les créneaux d’au moins %d min avec au moins %d satellites et %s au plus %.1f sont encadrés</translation>
    </message>
    <message>
        <source>Observation Days</source>
        <translation>Jours d’observation</translation>
    </message>
    <message>
        <source>beyond the orbit data</source>
        <translation>au-delà des données d’orbite</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>ZORVANE almanac</source>
        <translation>almanach ZORVANE</translation>
    </message>
    <message>
        <source>QRNT ASCII receiver data</source>
        <translation>données ASCII de récepteur QRNT</translation>
    </message>
    <message>
        <source>QRNT binary receiver data</source>
        <translation>données binaires de récepteur QRNT</translation>
    </message>
    <message>
        <source>SEM almanac</source>
        <translation>almanach SEM</translation>
    </message>
    <message>
        <source>YUMA almanac</source>
        <translation>almanach YUMA</translation>
    </message>
    <message>
        <source>RINEX navigation</source>
        <translation>navigation RINEX</translation>
    </message>
    <message>
        <source>Galileo almanac XML</source>
        <translation>almanach Galileo XML</translation>
    </message>
    <message>
        <source>GLONASS almanac</source>
        <translation>almanach GLONASS</translation>
    </message>
    <message>
        <source>BeiDou almanac</source>
        <translation>almanach BeiDou</translation>
    </message>
    <message>
        <source>NavIC almanac</source>
        <translation>almanach NavIC</translation>
    </message>
    <message>
        <source>GPS outage notices (NANU)</source>
        <translation>Avis d’indisponibilité GPS (NANU)</translation>
    </message>
    <message>
        <source>Galileo outage notices (NAGU)</source>
        <translation>Avis d’indisponibilité Galileo (NAGU)</translation>
    </message>
    <message>
        <source>QZSS outage notices (NAQU)</source>
        <translation>Avis d’indisponibilité QZSS (NAQU)</translation>
    </message>
</context>
<context>
    <name>FindWindowsDialog</name>
    <message>
        <source>Find Windows</source>
        <translation>Rechercher des créneaux</translation>
    </message>
    <message>
        <source>Criteria</source>
        <translation>Critères</translation>
    </message>
    <message>
        <source>&amp;Days to search:</source>
        <translation>&amp;Jours à parcourir :</translation>
    </message>
    <message>
        <source>At least &amp;satellites:</source>
        <translation>&amp;Satellites au minimum :</translation>
    </message>
    <message>
        <source>Of which at least:</source>
        <translation>Dont au minimum :</translation>
    </message>
    <message>
        <source>At most &amp;%1:</source>
        <translation>&amp;%1 au plus :</translation>
    </message>
    <message>
        <source>For at least (&amp;minutes):</source>
        <translation>Pendant au moins (&amp;minutes) :</translation>
    </message>
    <message>
        <source>S&amp;tep (seconds):</source>
        <translation>Pa&amp;s (secondes) :</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>From %1 %2, local time; double-click a window to make it the epoch.</source>
        <translation>À partir du %1 %2, heure locale ; double-cliquez sur un créneau pour en faire la période.</translation>
    </message>
    <message>
        <source>%1 windows found.</source>
        <translation>%1 créneaux trouvés.</translation>
    </message>
    <message>
        <source>1 window found.</source>
        <translation>1 créneau trouvé.</translation>
    </message>
    <message>
        <source>No window meets the criteria.</source>
        <translation>Aucun créneau ne remplit les critères.</translation>
    </message>
    <message>
        <source>Cancelled: %1 windows up to %2 %3.</source>
        <translation>Interrompu : %1 créneaux jusqu’au %2 %3.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Min SVs</source>
        <translation>Sat. min</translation>
    </message>
    <message>
        <source>Max %1</source>
        <translation>%1 max</translation>
    </message>
    <message>
        <source>Mean %1</source>
        <translation>%1 moyen</translation>
    </message>
    <message>
        <source>SVs usable throughout</source>
        <translation>Satellites utilisables tout du long</translation>
    </message>
    <message>
        <source>none throughout</source>
        <translation>aucun tout du long</translation>
    </message>
    <message>
        <source>Beyond the orbit data: a satellite of this window is carried past its records, its position may be off by kilometres.</source>
        <translation>Au-delà des données d’orbite : un satellite de ce créneau est prolongé au-delà de ses enregistrements, sa position peut être fausse de plusieurs kilomètres.</translation>
    </message>
    <message>
        <source>%1 of them lie beyond the orbit data and are marked.</source>
        <translation>%1 d’entre eux sont au-delà des données d’orbite et sont marqués.</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>Zeltplan User&apos;s Guide</source>
        <translation>Guide de l’utilisateur de Zeltplan</translation>
    </message>
</context>
<context>
    <name>LockIndicators</name>
    <message>
        <source>CAP</source>
        <translation>MAJ</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DÉFIL</translation>
    </message>
</context>
<context>
    <name>ScheduleLegend</name>
    <message>
        <source>Unhealthy, not counted</source>
        <translation>Hors service, non compté</translation>
    </message>
    <message>
        <source>Out of service by a notice</source>
        <translation>Hors service selon un avis</translation>
    </message>
</context>
<context>
    <name>ScheduleView</name>
    <message>
        <source>until further notice</source>
        <translation>jusqu’à nouvel ordre</translation>
    </message>
</context>
<context>
    <name>SourcesDialog</name>
    <message>
        <source>Orbit Sources</source>
        <translation>Sources des orbites</translation>
    </message>
    <message>
        <source>A daily file&apos;s address names its UTC date as {YYYY}, {YY}, {MM}, {DD} or {DDD} (day of the year); when the server has no file for today, the earlier days are tried.</source>
        <translation>L’adresse d’un fichier quotidien donne sa date UTC par {YYYY}, {YY}, {MM}, {DD} ou {DDD} (jour de l’année) ; quand le serveur n’a pas encore le fichier du jour, les jours précédents sont essayés.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Systems</source>
        <translation>Systèmes</translation>
    </message>
    <message>
        <source>Earlier days</source>
        <translation>Jours antérieurs</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Par défaut</translation>
    </message>
    <message>
        <source>New source</source>
        <translation>Nouvelle source</translation>
    </message>
    <message>
        <source>Row %1: please give the source a name.</source>
        <translation>Ligne %1 : veuillez nommer la source.</translation>
    </message>
    <message>
        <source>Row %1: the address must start with http://, https:// or file://.</source>
        <translation>Ligne %1 : l’adresse doit commencer par http://, https:// ou file://.</translation>
    </message>
    <message>
        <source>Row %1: please name the systems of the file by their letters G, R, E, C, J, I.</source>
        <translation>Ligne %1 : veuillez nommer les systèmes du fichier par leurs lettres G, R, E, C, J, I.</translation>
    </message>
    <message>
        <source>Row %1: the earlier days must be a whole number from 0 to %2.</source>
        <translation>Ligne %1 : les jours antérieurs doivent être un nombre entier de 0 à %2.</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Frequency Channel :</source>
        <translation>Canal de fréquence :</translation>
    </message>
    <message>
        <source>Position X, Y, Z (km) :</source>
        <translation>Position X, Y, Z (km) :</translation>
    </message>
    <message>
        <source>Velocity X, Y, Z (km/s) :</source>
        <translation>Vitesse X, Y, Z (km/s) :</translation>
    </message>
    <message>
        <source>Longitude of Ascending Node :</source>
        <translation>Longitude du nœud ascendant :</translation>
    </message>
    <message>
        <source>Draconic Period (s) :</source>
        <translation>Période draconitique (s) :</translation>
    </message>
    <message>
        <source>Count: all (thick), per system (thin)</source>
        <translation>Nombre : tous (épais), par système (fin)</translation>
    </message>
    <message>
        <source>EW</source>
        <translation>EO</translation>
    </message>
    <message>
        <source>Data age:</source>
        <translation>Âge des données :</translation>
    </message>
    <message>
        <source>%s %s d</source>
        <translation>%s %s j</translation>
    </message>
    <message>
        <source>%s : %d visible</source>
        <translation>%s : %d visibles</translation>
    </message>
    <message>
        <source>+ %d more</source>
        <translation>+ %d de plus</translation>
    </message>
    <message>
        <source>WARNING : PREDICTION RUNS %.1f H BEYOND THE ORBIT DATA OF %s</source>
        <translation>ATTENTION : LA PRÉDICTION DÉPASSE DE %.1f H LES DONNÉES D&apos;ORBITE DE %s</translation>
    </message>
    <message>
        <source>%s from %s</source>
        <translation>%s à partir de %s</translation>
    </message>
    <message>
        <source>Please check at least one system that has orbit data.</source>
        <translation>Veuillez cocher au moins un système qui a des données d’orbite.</translation>
    </message>
    <message>
        <source>Matrix Size too Big !</source>
        <translation>Taille de matrice trop grande !</translation>
    </message>
    <message>
        <source>Cannot Allocate Matrix !</source>
        <translation>Impossible d’allouer la matrice !</translation>
    </message>
    <message>
        <source>SV PRN :</source>
        <translation>PRN du satellite :</translation>
    </message>
    <message>
        <source>Health :</source>
        <translation>Santé :</translation>
    </message>
    <message>
        <source>Eccentricity :</source>
        <translation>Excentricité :</translation>
    </message>
    <message>
        <source>Time of Applicability (s) :</source>
        <translation>Temps d’applicabilité (s) :</translation>
    </message>
    <message>
        <source>Orbital Inclination :</source>
        <translation>Inclinaison orbitale :</translation>
    </message>
    <message>
        <source>Rate of Right Ascen (deg/s) :</source>
        <translation>Variation de l’ascension droite (deg/s) :</translation>
    </message>
    <message>
        <source>Semi-Major Axis (m) :</source>
        <translation>Demi-grand axe (m) :</translation>
    </message>
    <message>
        <source>Right Ascen at TOA :</source>
        <translation>Ascension droite au TOA :</translation>
    </message>
    <message>
        <source>Argument of Perigee :</source>
        <translation>Argument du périgée :</translation>
    </message>
    <message>
        <source>Mean Anom :</source>
        <translation>Anomalie moyenne :</translation>
    </message>
    <message>
        <source>SV Clock Bias - Af0 (µs) :</source>
        <translation>Biais d’horloge - Af0 (µs) :</translation>
    </message>
    <message>
        <source>Week :</source>
        <translation>Semaine :</translation>
    </message>
    <message>
        <source>Age at Epoch Start (days) :</source>
        <translation>Âge au début de la période (jours) :</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>GDOP</source>
        <translation>GDOP</translation>
    </message>
    <message>
        <source>HDOP</source>
        <translation>HDOP</translation>
    </message>
    <message>
        <source>PDOP</source>
        <translation>PDOP</translation>
    </message>
    <message>
        <source>VDOP</source>
        <translation>VDOP</translation>
    </message>
    <message>
        <source>TDOP</source>
        <translation>TDOP</translation>
    </message>
    <message>
        <source>(UTC)</source>
        <translation>(UTC)</translation>
    </message>
    <message>
        <source>WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC &amp; PREDICTION</source>
        <translation>ATTENTION : PLUS DE 60 JOURS ENTRE L’ALMANACH ET LA PRÉDICTION</translation>
    </message>
    <message>
        <source>WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC &amp; PREDICTION OF %s</source>
        <translation>ATTENTION : PLUS DE 60 JOURS ENTRE L’ALMANACH ET LA PRÉDICTION DE %s</translation>
    </message>
    <message>
        <source> (UTC + %02d:%02d:%02d)</source>
        <translation> (UTC + %02d:%02d:%02d)</translation>
    </message>
    <message>
        <source> (UTC - %02d:%02d:%02d)</source>
        <translation> (UTC - %02d:%02d:%02d)</translation>
    </message>
    <message>
        <source> (3D+T)</source>
        <translation> (3D+T)</translation>
    </message>
    <message>
        <source> (2D+T)</source>
        <translation> (2D+T)</translation>
    </message>
    <message>
        <source>%s (3D+T) : %.1lf</source>
        <translation>%s (3D+T) : %.1lf</translation>
    </message>
    <message>
        <source>%s (2D+T) : %.1lf</source>
        <translation>%s (2D+T) : %.1lf</translation>
    </message>
    <message>
        <source>Please enter a name !</source>
        <translation>Veuillez saisir un nom !</translation>
    </message>
    <message>
        <source>Az (deg)</source>
        <translation>Az (deg)</translation>
    </message>
    <message>
        <source>Ev (deg)</source>
        <translation>Él (deg)</translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Heure locale</translation>
    </message>
    <message>
        <source>Sv</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Predicted SVs - Schedule</source>
        <translation>Satellites prédits - Planning</translation>
    </message>
    <message>
        <source>Predicted SVs - Azimuth</source>
        <translation>Satellites prédits - Azimut</translation>
    </message>
    <message>
        <source>Predicted SVs - Elevation</source>
        <translation>Satellites prédits - Élévation</translation>
    </message>
    <message>
        <source>Predicted SVs - Azimuth/Elevation</source>
        <translation>Satellites prédits - Azimut/Élévation</translation>
    </message>
    <message>
        <source>Curtain used</source>
        <translation>Rideau utilisé</translation>
    </message>
    <message>
        <source>Curtain ignored</source>
        <translation>Rideau ignoré</translation>
    </message>
    <message>
        <source>Geometric Dilution of Precision</source>
        <translation>Affaiblissement géométrique de la précision</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>Az</translation>
    </message>
    <message>
        <source>Ev</source>
        <translation>Él</translation>
    </message>
    <message>
        <source>%ld out of %ld KB read</source>
        <translation>%ld Ko lus sur %ld</translation>
    </message>
    <message>
        <source>At Site %s : %s</source>
        <translation>Au site %s : %s</translation>
    </message>
    <message>
        <source>From %s, %s To %s, %s</source>
        <translation>Du %s, %s au %s, %s</translation>
    </message>
    <message>
        <source>Ev Min: %3.1f deg</source>
        <translation>Él min : %3.1f deg</translation>
    </message>
    <message>
        <source>On %s, %s</source>
        <translation>Le %s, %s</translation>
    </message>
    <message>
        <source>Prediction - Almanac</source>
        <translation>Prédiction - Almanach</translation>
    </message>
    <message>
        <source>Please set current time between :
%s - %s
and %s - %s !</source>
        <translation>Veuillez régler l’heure courante entre :
%s - %s
et %s - %s !</translation>
    </message>
    <message>
        <source>Predicted SVs - At Time</source>
        <translation>Satellites prédits - À l’heure</translation>
    </message>
    <message>
        <source>Predicted SVs - Range</source>
        <translation>Satellites prédits - Distance</translation>
    </message>
    <message>
        <source>Predicted SVs - Doppler</source>
        <translation>Satellites prédits - Doppler</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Range (m)</source>
        <translation>Distance (m)</translation>
    </message>
    <message>
        <source>Doppler (m/s)</source>
        <translation>Doppler (m/s)</translation>
    </message>
    <message>
        <source>The site file %s cannot be read.</source>
        <translation>Le fichier de site %s ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The site file %s cannot be written.</source>
        <translation>Le fichier de site %s ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Line %d of %s is not an azimuth and an elevation in degrees.</source>
        <translation>La ligne %d de %s n’est pas un azimut et une élévation en degrés.</translation>
    </message>
    <message>
        <source>Line %d of %s: the azimuth must lie from 0 to 360 degrees.</source>
        <translation>Ligne %d de %s : l’azimut doit être compris entre 0 et 360 degrés.</translation>
    </message>
    <message>
        <source>Line %d of %s: the elevation must lie from -90 to 90 degrees.</source>
        <translation>Ligne %d de %s : l’élévation doit être comprise entre -90 et 90 degrés.</translation>
    </message>
    <message>
        <source>Line %d of %s: the azimuths must not decrease from line to line.</source>
        <translation>Ligne %d de %s : les azimuts ne doivent pas décroître d’une ligne à l’autre.</translation>
    </message>
    <message>
        <source>Line %d of %s: a horizon has at most %d points.</source>
        <translation>Ligne %d de %s : un horizon a au plus %d points.</translation>
    </message>
    <message>
        <source>%s holds no azimuth and elevation.</source>
        <translation>%s ne contient aucun azimut ni aucune élévation.</translation>
    </message>
    <message>
        <source>%s cannot be read as a horizon file.</source>
        <translation>%s ne peut pas être lu comme fichier d’horizon.</translation>
    </message>
    <message>
        <source>%s cannot be written.</source>
        <translation>%s ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>Zeltplan</source>
        <translation>Zeltplan</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>%ld Almanacs found</source>
        <translation>%ld almanachs trouvés</translation>
    </message>
    <message>
        <source>Importing %s ...</source>
        <translation>Importation de %s ...</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Veuillez saisir un nombre.</translation>
    </message>
    <message>
        <source>Please enter a number between %s and %s.</source>
        <translation>Veuillez saisir un nombre entre %s et %s.</translation>
    </message>
    <message>
        <source>With almanac %s, age %s d</source>
        <translation>Avec l’almanach %s, âge %s j</translation>
    </message>
    <message>
        <source>With the SAMPLE almanac of %s, age %s d</source>
        <translation>Avec l’almanach d’EXEMPLE du %s, âge %s j</translation>
    </message>
    <message>
        <source>no network: the server cannot be reached</source>
        <translation>pas de réseau : le serveur est injoignable</translation>
    </message>
    <message>
        <source>not found on the server</source>
        <translation>introuvable sur le serveur</translation>
    </message>
    <message>
        <source>timed out: the server was still sending when the time for a source ran out</source>
        <translation>délai dépassé : le serveur envoyait encore quand le temps accordé à une source a expiré</translation>
    </message>
    <message>
        <source>timed out: the server stopped sending</source>
        <translation>délai dépassé : le serveur n’envoie plus rien</translation>
    </message>
    <message>
        <source>too large for an orbit file</source>
        <translation>trop volumineux pour un fichier d’orbites</translation>
    </message>
    <message>
        <source>the download broke off before its end</source>
        <translation>le téléchargement s’est interrompu avant la fin</translation>
    </message>
    <message>
        <source>too many redirections</source>
        <translation>trop de redirections</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>le certificat du serveur n’est pas reconnu</translation>
    </message>
    <message>
        <source>the server refused the file</source>
        <translation>le serveur a refusé le fichier</translation>
    </message>
    <message>
        <source>not an http, https or file address</source>
        <translation>ni une adresse http, https ni file</translation>
    </message>
    <message>
        <source>read, but it could not be stored</source>
        <translation>lu, mais impossible à enregistrer</translation>
    </message>
    <message>
        <source>not an almanac or orbit file</source>
        <translation>ni un almanach ni un fichier d’orbites</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>not a regular file that can be read</source>
        <translation>pas un fichier ordinaire lisible</translation>
    </message>
    <message>
        <source>%s (%s): %s</source>
        <translation>%s (%s) : %s</translation>
    </message>
    <message>
        <source>SAMPLE</source>
        <translation>EXEMPLE</translation>
    </message>
    <message>
        <source>predicting from the SAMPLE almanac shipped with the program; --update downloads current data</source>
        <translation>prédiction sur l’almanach d’EXEMPLE livré avec le programme ; --update télécharge des données actuelles</translation>
    </message>
    <message>
        <source>The broadcast orbits of %s end on %s %s: windows after that are marked, their satellites carried beyond their records.</source>
        <translation>Les orbites radiodiffusées de %s s’arrêtent le %s à %s : les créneaux au-delà sont marqués, leurs satellites prolongés au-delà de leurs enregistrements.</translation>
    </message>
    <message>
        <source>SV Clock Drift - Af1 (ns/s) :</source>
        <translation>Dérive d’horloge - Af1 (ns/s) :</translation>
    </message>
    <message>
        <source>Week (%s) :</source>
        <translation>Semaine (%s) :</translation>
    </message>
    <message>
        <source>Position Dilution of Precision</source>
        <translation>Affaiblissement de la précision en position</translation>
    </message>
    <message>
        <source>Horizontal Dilution of Precision</source>
        <translation>Affaiblissement de la précision horizontale</translation>
    </message>
    <message>
        <source>Vertical Dilution of Precision</source>
        <translation>Affaiblissement de la précision verticale</translation>
    </message>
    <message>
        <source>Time Dilution of Precision</source>
        <translation>Affaiblissement de la précision en temps</translation>
    </message>
    <message>
        <source>Terrain from %s</source>
        <translation>Relief d’après %s</translation>
    </message>
</context>
<context>
    <name>SystemsDialog</name>
    <message>
        <source>Systems</source>
        <translation>Systèmes</translation>
    </message>
    <message>
        <source>Systems shown</source>
        <translation>Systèmes affichés</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message>
        <source>Age at epoch start</source>
        <translation>Âge au début de l’époque</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>aucune donnée</translation>
    </message>
    <message>
        <source>%1 d</source>
        <translation>%1 j</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 j %2 h</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>&lt; 1 h</source>
        <translation>&lt; 1 h</translation>
    </message>
</context>
<context>
    <name>SystemsToolBar</name>
    <message>
        <source>Systems</source>
        <translation>Systèmes</translation>
    </message>
    <message>
        <source>Show or hide the satellites of %1</source>
        <translation>Afficher ou masquer les satellites de %1</translation>
    </message>
</context>
<context>
    <name>TerrainDialog</name>
    <message>
        <source>Elevation Tiles (*.hgt *.hgt.zip *.tif *.tiff);;All Files (*)</source>
        <translation>Dalles d’altitude (*.hgt *.hgt.zip *.tif *.tiff);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Terrain</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Add Elevation Tiles</source>
        <translation>Ajouter des dalles d’altitude</translation>
    </message>
    <message>
        <source>The ground of these elevation tiles hides the satellites behind it, with the curtain when it is used. Give the tiles that cover the site and the land around it (SRTM .hgt, .hgt.zip or GeoTIFF).</source>
        <translation>Le sol de ces dalles d’altitude cache les satellites derrière lui, avec le rideau quand il est utilisé. Donnez les dalles qui couvrent le site et les terres autour (SRTM .hgt, .hgt.zip ou GeoTIFF).</translation>
    </message>
    <message>
        <source>&amp;Add Tiles...</source>
        <translation>&amp;Ajouter des dalles...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source> km</source>
        <translation> km</translation>
    </message>
    <message>
        <source>Antenna &amp;height above the ground:</source>
        <translation>&amp;Hauteur de l’antenne au-dessus du sol :</translation>
    </message>
    <message>
        <source>Ground counts &amp;within:</source>
        <translation>Le sol compte &amp;jusqu’à :</translation>
    </message>
    <message>
        <source>Terrain: none</source>
        <translation>Relief : aucun</translation>
    </message>
    <message>
        <source>Terrain: %1 (antenna %2 m, within %3 km)</source>
        <translation>Relief : %1 (antenne %2 m, jusqu’à %3 km)</translation>
    </message>
</context>
<context>
    <name>TimeGraph</name>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>(kms)</source>
        <translation>(km)</translation>
    </message>
    <message>
        <source>Doppler</source>
        <translation>Doppler</translation>
    </message>
    <message>
        <source>(m/s)</source>
        <translation>(m/s)</translation>
    </message>
</context>
<context>
    <name>TimeOfDayControls</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>À</translation>
    </message>
</context>
<context>
    <name>UpdateOrbitsDialog</name>
    <message>
        <source>Update Orbits</source>
        <translation>Mettre à jour les orbites</translation>
    </message>
    <message>
        <source>Systems to update</source>
        <translation>Systèmes à mettre à jour</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Télécharger</translation>
    </message>
    <message>
        <source>&amp;Sources...</source>
        <translation>&amp;Sources...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose the systems and press Download.</source>
        <translation>Choisissez les systèmes et appuyez sur Télécharger.</translation>
    </message>
    <message>
        <source>File %1 of %2: %3</source>
        <translation>Fichier %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>%1 of %2 KB</source>
        <translation>%1 sur %2 Ko</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1: imported from %2</source>
        <translation>%1 : importé depuis %2</translation>
    </message>
    <message>
        <source>%1 of %2 sources gave no data:</source>
        <translation>%1 source(s) sur %2 n’ont donné aucune donnée :</translation>
    </message>
    <message>
        <source>Every source was imported.</source>
        <translation>Toutes les sources ont été importées.</translation>
    </message>
    <message>
        <source>Cancelled: nothing was imported, the stored data are as they were.</source>
        <translation>Annulé : rien n’a été importé, les données enregistrées sont inchangées.</translation>
    </message>
    <message>
        <source>No source holds the systems chosen: see Sources.</source>
        <translation>Aucune source ne contient les systèmes choisis : voir Sources.</translation>
    </message>
</context>
<context>
    <name>ViewTable</name>
    <message>
        <source>At &amp;Time</source>
        <translation>À l’&amp;heure</translation>
    </message>
    <message>
        <source>Activate At Time View
View At Time</source>
        <translation>Activer la vue À l’heure
Vue À l’heure</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Planning</translation>
    </message>
    <message>
        <source>Activate Schedule View
View Schedule</source>
        <translation>Activer la vue Planning
Vue Planning</translation>
    </message>
    <message>
        <source>&amp;Range</source>
        <translation>&amp;Distance</translation>
    </message>
    <message>
        <source>Activate Range View
View Range</source>
        <translation>Activer la vue Distance
Vue Distance</translation>
    </message>
    <message>
        <source>&amp;Doppler</source>
        <translation>D&amp;oppler</translation>
    </message>
    <message>
        <source>Activate Doppler View
View Doppler</source>
        <translation>Activer la vue Doppler
Vue Doppler</translation>
    </message>
    <message>
        <source>&amp;Elevation</source>
        <translation>É&amp;lévation</translation>
    </message>
    <message>
        <source>Activate Elevation View
View Elevation</source>
        <translation>Activer la vue Élévation
Vue Élévation</translation>
    </message>
    <message>
        <source>&amp;Azimuth</source>
        <translation>A&amp;zimut</translation>
    </message>
    <message>
        <source>Activate Azimuth View
View Azimuth</source>
        <translation>Activer la vue Azimut
Vue Azimut</translation>
    </message>
    <message>
        <source>&amp;Polar</source>
        <translation>Pola&amp;ire</translation>
    </message>
    <message>
        <source>Activate Polar View
View Polar</source>
        <translation>Activer la vue Polaire
Vue Polaire</translation>
    </message>
    <message>
        <source>&amp;GDOP</source>
        <translation>&amp;GDOP</translation>
    </message>
    <message>
        <source>Activate GDOP View
View GDOP</source>
        <translation>Activer la vue GDOP
Vue GDOP</translation>
    </message>
    <message>
        <source>Al&amp;manac</source>
        <translation>Al&amp;manach</translation>
    </message>
    <message>
        <source>Activate almanac view
View Almanacs</source>
        <translation>Activer la vue Almanach
Vue Almanachs</translation>
    </message>
    <message>
        <source>Da&amp;ys</source>
        <translation>&amp;Jours</translation>
    </message>
    <message>
        <source>Activate Days View
View Days</source>
        <translation>Activer la vue Jours
Vue Jours</translation>
    </message>
</context>
</TS>
