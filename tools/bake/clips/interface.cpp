/*
 * Turns the clip files into a plan of styles, symbols and pictures, and later joins the baked
 * pictures to it. The constructor reads the styles of the files, then the symbols, then checks the
 * references between them, gathering errors instead of stopping at the first. keep_only may then
 * narrow the plan before picture_jobs lists the work and link collects the results. Symbols refer
 * to pictures by their index in the plan, so those indices must not shift.
 */
#include "bake/clips/interface.h"

#include "bake/files.h"

namespace vantrel::bake {

Interface::Interface(const Sources& sources, const Art& art) {
    std::vector<Drawing> files;
    for (const auto& file : xml_files(sources.content / "clips")) {
        // A file that can't be loaded or expanded is not added, while one with a faulty style
        // stays, so that its symbols are read all the same.
        attempt([&] { read_styles(files.emplace_back(art.expand(load_xml(file)))); });
    }
    for (const Drawing& file : files) read_symbols(file);
    check_references();
    for (int index = 0; index < std::ssize(plan_.pictures); ++index) wanted_pictures_.insert(index);
}

void Interface::read_styles(const Drawing& file) {
    file.root.allow_only({"early"});
    for (const Element& style : file.root.children) {
        if (style.tag != "style") continue;
        style.allow_only({"name", "style", "size", "color", "bold", "align", "valign", "wrap", "shadow", "outline"});
        const auto [entry, added] = plan_.styles.try_emplace(style.get("name"), style);
        if (!added) style.fail("is already defined at " + entry->second.place);
    }
}

void Interface::read_symbols(const Drawing& file) {
    for (const Element& symbol : file.root.children) {
        if (symbol.tag == "style") continue;
        attempt([&] {
            if (symbol.tag != "symbol") symbol.fail("is neither a symbol nor a style");
            symbol.allow_only({"name", "frames", "labels", "play", "stops", "early"});
            const std::string& name = symbol.get("name");
            // The name is noted before the symbol is read, so that references to a symbol with a
            // fault don't count as unknown.
            const auto [entry, added] = places_.try_emplace(name, symbol.place);
            if (!added) symbol.fail("is already defined at " + entry->second);
            if (symbol.flag("early", file.root.flag("early"))) early_symbols_.push_back(name);
            read_symbol(symbol, name, file, plan_);
        });
    }
}

void Interface::check_references() {
    for (const Plan::Reference& reference : plan_.references) {
        attempt([&] {
            const std::string& name = reference.clip.get("symbol");
            if (!places_.contains(name)) reference.clip.fail("uses the unknown symbol " + name);
            // The holder must not be among the parts of what it uses: when a holds b and b holds
            // a, the parts of b include a, and the reference is refused.
            if (parts_of({name}).symbols.contains(reference.holder))
                reference.clip.fail("puts " + name + " inside itself");
        });
    }
}

void Interface::attempt(const std::function<void()>& work) {
    try {
        work();
    } catch (const ContentError& error) {
        errors_.emplace_back(error.what());
    }
}

void Interface::gather(const std::string& symbol, Parts& parts) const {
    const auto found = plan_.symbols.find(symbol);
    // A symbol that was gathered before is not entered again, which also ends the walk when
    // symbols hold each other.
    if (found == plan_.symbols.end() || !parts.symbols.insert(symbol).second) return;
    for (const Child& child : found->second.children) {
        if (const auto* nested = std::get_if<SymbolRef>(&child.content)) gather(nested->name, parts);
        if (const auto* picture = std::get_if<PictureRef>(&child.content)) parts.pictures.insert(picture->index);
    }
}

Interface::Parts Interface::parts_of(const std::vector<std::string>& symbols) const {
    Parts parts;
    for (const std::string& symbol : symbols) gather(symbol, parts);
    return parts;
}

void Interface::keep_only(const std::vector<std::string>& symbols) {
    const Parts kept = parts_of(symbols);
    std::erase_if(plan_.symbols, [&](const auto& entry) { return !kept.symbols.contains(entry.first); });
    // Pictures are dropped from the wanted set only, as erasing them from the plan would shift the
    // indices.
    wanted_pictures_ = kept.pictures;
}

std::vector<Job> Interface::picture_jobs() const {
    std::vector<Job> jobs;
    for (const int index : wanted_pictures_) {
        const Plan::PlannedPicture& picture = plan_.pictures[index];
        jobs.push_back(picture_job("interface/" + picture.symbol, picture.place, picture.recipe));
    }
    return jobs;
}

std::optional<Library> Interface::link(Files& baked) const {
    // Pictures that aren't wanted stay as empty places, to keep the indices right.
    Library library{plan_.symbols, std::vector<Picture>(plan_.pictures.size())};
    bool complete = errors_.empty();
    for (const int index : wanted_pictures_) {
        auto picture = take_picture(plan_.pictures[index].key, baked);
        if (picture) library.pictures[index] = std::move(*picture);
        complete = complete && picture;
    }
    // Set last, since storing a picture above replaces the whole entry, flag included.
    for (const int index : parts_of(early_symbols_).pictures) library.pictures[index].early = true;
    return complete ? std::optional(std::move(library)) : std::nullopt;
}

std::vector<Job> accessory_jobs(const Sources& sources, const std::filesystem::path& font_folder, const Art& art) {
    Files fonts;
    std::string inputs;
    for (const std::string name : {"RobotoSlab-Regular.otf", "RobotoSlab-Bold.otf"}) {
        // The font bytes are the job's inputs too, so a changed font gets a new cache entry.
        inputs += fonts["fonts/" + name] = read_file(font_folder / name);
    }
    const Drawing icon = art.expand(load_xml(sources.content / "icon.xml"));
    return {{"interface/fonts", inputs, [fonts] { return fonts; }}, icon_job(icon.svg(icon.root.children))};
}

}  // namespace vantrel::bake
