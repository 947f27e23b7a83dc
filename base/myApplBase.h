// The application base: names, version, installation date and folder, the data, settings,
// resource and log folders, path builders, application tokens and the about text. Message
// boxes, questions and text input are virtual operations filled in by the Qt layer.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

namespace mylb {

class MyDB;

class MyApplBase {
public:
    static const char* const SEC_APP;         // "application"
    static const char* const KEY_FOLDER;      // "folder"
    static const char* const KEY_INI_FOLDER;  // "ini_folder"

    // Size of the per-thread buffer that the path builders return.
    static constexpr std::size_t PATH_SIZE = 2048;

    // The one application object (null when none exists).
    static MyApplBase* _current;

    MyApplBase();
    virtual ~MyApplBase();

    MyApplBase(const MyApplBase&) = delete;
    MyApplBase& operator=(const MyApplBase&) = delete;

    void init();
    // Parses "a.b.c"; returns the last number parsed.
    int setVersion(const char* text);
    // Month counted from 0.
    void setIntsallDate(int year, int month, int day);
    // "March 5, 2024" into a buffer of `size` bytes.
    char* getInstallDate(char* buffer, std::size_t size) const;
    std::string getInstallDate() const;
    void setInstallForExec(const char* path);
    // Reads the configuration and creates the data, resource and log folders.
    void setDefaultsFolder();
    // Reads the settings file into the configuration service; true when it exists.
    bool readConfiguration();

    // folder + "/" + name + suffix in a per-thread buffer that the next call on the same
    // thread overwrites; an empty text when the path would not fit.
    char* getResourceFile(const char* name, const char* suffix) const;
    char* getConfigFile(const char* name, const char* suffix) const;
    char* getLogFile(const char* name, const char* suffix) const;  // null name: "log.txt"
    std::string& getPathForINIFile(const std::string& name, std::string& out);

    // Puts in the application tokens; the line lives in a buffer of `size` bytes.
    void decode(char* line, std::size_t size);
    void onError(const char* text) const;
    void about(std::stringstream& out, int plain);
    // True when the offered version is newer than this one.
    bool isExistUpdate(const std::string& version) const;

    virtual void onDecode(char* line, std::size_t size);
    virtual void error(const char* text);
    virtual void warning(const char* text, const char* title) = 0;
    virtual void message(const char* text, const char* title) = 0;
    virtual bool ask(const char* text, const char* title);
    virtual int queryCode();
    virtual void onInit();
    virtual bool inputBox(char* buffer, int size, const char* title) = 0;
    virtual int onBeforeFolders();
    virtual void onConfigurationRead();
    virtual void onCustom();

    // Where notes go: the core passes them to its environment, which shows them in the main
    // window. Null: nowhere.
    using NoteSink = void (*)(const char* text, int code);
    static void setNoteSink(NoteSink sink);
    static NoteSink noteSink() { return s_noteSink; }
    // Passes the text and code to the note sink.
    void note(const char* text, int code);
    void note(const char* a, const char* b, const char* c, const char* d);

    bool m_initialized = false;
    int m_verMajor = 1;
    int m_verMinor = 0;
    int m_verPatch = 0;
    int m_installYear = 0;
    int m_installMonth = 0;
    int m_installDay = 0;
    int m_dbVersion = 1;
    std::string m_author;
    std::string m_company = "Pellworth";
    std::string m_name;
    std::string m_shortName;
    std::string m_iniFileName;
    std::string m_iniFilePath;
    std::string m_folder;
    std::string m_iniFolder;
    std::string m_logFolder;
    std::string m_resourceFolder;
    std::string m_messagesFile;
    std::string m_dateFormat = "yyyy-mon-dd";
    std::string m_webHome;
    std::string m_webSite;
    std::string m_lastError;
    std::string m_releaseDate;
    bool m_dev = false;
    MyDB* m_pDB = nullptr;
    std::string m_defaultsFolder;
    std::string m_installFolder;

private:
    char* buildPath(const std::string& folder, const char* name, const char* suffix) const;

    static NoteSink s_noteSink;
};

// Creates a folder and its missing parents (mode 0755 through the umask); true when it is a
// folder afterwards.
bool createFolder(const std::string& path);

// The platform's writable download folder.
void getDownloadFolder(std::string& out);

}  // namespace mylb
