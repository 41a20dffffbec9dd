#pragma once

#include <QByteArray>
#include <QString>

// The folder a demo run keeps everything in (installation, documents, pictures, logs). A new run
// moves the previous run's files to "<folder>-previous", in place of the run before that one, so
// that the last pictures stay until the next run but one.
//
// Only what a demo run made is moved or removed, whatever folder the user names: a run keeps a
// list of everything its folder holds (name, kind, and for a file its size and time) beside its
// mark, and a folder that holds anything not on that list, at any depth, or a file of the list
// changed since, is refused with the names of what it holds. So is a folder from a run that kept
// no list. The folder, its "-previous" and every folder above them must be changeable by no one
// but the user and the administrator: no other owner, no write for others, no write for a group
// with a member but the user, no entry of an access control list letting another user or such a
// group write (a folder above may let others write when it is sticky, as /tmp is).

// Makes folder ready for a new run: empty but for its mark and list, the folder's own and closed
// to others. *previous is where the previous run's files are now, empty when there were none.
// False, with the reason in *error, when folder, its "-previous" or a folder above them may be
// changed by someone else, or holds files the demo did not make, or could not be moved.
bool prepareWorkFolder(const QString &folder, QString *previous, QString *error);

// Lists what folder holds now as this run's own, to be moved or removed by the next run. The
// demo lists as it goes, so that a run that ends early leaves its files listed too.
bool recordWorkFolder(const QString &folder, QString *error);

// Writes a file of this run at relativePath inside folder (whose folders on the way are made
// when missing), through the folders' descriptors, following no link: a link or a folder of
// someone else's on the way refuses, with the reason in *error.
bool writeWorkFile(const QString &folder, const QString &relativePath, const QByteArray &content,
                   QString *error);
