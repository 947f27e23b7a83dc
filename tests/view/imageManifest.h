// The picture manifest compiled into the resources: one line a picture load, "group name
// path", with "absent" after a picture the resources do not hold.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <ostream>
#include <vector>

namespace viewtest {

struct ManifestEntry {
    QString group, name, path;
    bool absent = false;
    bool operator==(const ManifestEntry& o) const
    {
        return group == o.group && name == o.name && path == o.path && absent == o.absent;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ManifestEntry& e)
{
    return os << e.group.toStdString() << ' ' << e.name.toStdString() << ' ' << e.path.toStdString()
              << (e.absent ? " absent" : "");
}

// Every entry of the manifest in its order (blank lines and "#" comments skipped); empty
// when the manifest cannot be read.
inline std::vector<ManifestEntry> readImageManifest()
{
    std::vector<ManifestEntry> out;
    QFile f(":/images/MANIFEST.txt");
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(' ');
        ManifestEntry e;
        e.group = parts.value(0);
        e.name = parts.value(1);
        e.path = parts.value(2);
        e.absent = parts.value(3) == "absent";
        out.push_back(e);
    }
    return out;
}

}  // namespace viewtest
