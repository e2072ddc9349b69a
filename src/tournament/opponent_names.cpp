/*
 * Holds the opponents' names in one fixed table and derives each portrait's resource name from it,
 * so the two cannot drift apart. The registration walks the table and sends each name through the
 * same naming function that the header offers to callers, so a name added to the table needs no
 * further step here. The entries are views of string literals, which live as long as the program,
 * so a view copied out stays valid. Adding or removing a name means changing kOpponentNameCount as
 * well: too many names do not compile, and too few leave empty ones at the end.
 */
#include "tournament/opponent_names.h"

#include "platform/resources.h"

namespace pawnrise::tournament {

// Given names from many cultures, mixed so that every slice a draw takes from holds a spread of
// them. Order matters: the draws pick by index.
const std::array<std::string_view, kOpponentNameCount> kOpponentNames = {
    "Anastasia", "Aarav",      "Ioana",    "Chidi",     "Hina",       "Sadia",     "George",
    "Zuri",      "Gareth",     "Vojtech",  "Manon",     "Juliette",   "Hassan",    "Niran",
    "Alba",      "Somchai",    "Abena",    "Ximena",    "Fleur",      "Sanjay",    "Oksana",
    "Maricel",   "Bolat",      "Nomvula",  "Magnus",    "Paula",      "Mariana",   "Hugo",
    "Jabari",    "Nadia",      "Mathis",   "Zuzanna",   "Salma",      "Mia",       "Elif",
    "Nayeli",    "Intan",      "Camille",  "Wei",       "Felix",      "Tariq",     "Riccardo",
    "Ploy",      "Ayesha",     "Lachlan",  "Henry",     "Dohyun",     "Priya",     "Ren",
    "Helmi",     "Jiho",       "Saoirse",  "Rodel",     "Ingrid",     "Bohdan",    "Pooja",
    "Declan",    "Aoi",        "Yan",      "Yael",      "Ahanu",      "Celine",    "Dewi",
    "Selam",     "Martina",    "Tiago",    "Amelie",    "Petra",      "Angus",     "Linh",
    "Marko",     "Sipho",      "Zoltan",   "Noor",      "Jericho",    "Valentina", "Yaroslav",
    "Eliska",    "Greta",      "Giorgos",  "Carmen",    "Chiamaka",   "Cerys",     "Kerem",
    "Adebayo",   "Aditya",     "Santiago", "Seoyeon",   "Defne",      "Kasia",     "Olga",
    "Margaux",   "Andrei",     "Kiona",    "Aigerim",   "Siti",       "Matteo",    "Haeun",
    "Jack",      "Oluwaseun",  "Bianca",   "Nils",      "Sota",       "Isla",      "Rizal",
    "Ananya",    "Reka",       "Mei",      "Ling",      "Milica",     "Anan",      "Chiara",
    "Nikos",     "Tatiana",    "Chen",     "Tariku",    "Manaia",     "Nuwan",     "Natasha",
    "Astrid",    "Rohan",      "Ayse",     "Vikram",    "Amelia",     "Alejandro", "Zanele",
    "Aiyana",    "Meera",      "Lakshmi",  "Renata",    "James",      "Diya",      "Kacper",
    "Zhen",      "Jose",       "Lars",     "Analyn",    "Joao",       "Kai",       "Baptiste",
    "Ava",       "Stefan",     "Temuulen", "Harry",     "Mikhail",    "Femi",      "Huong",
    "Stavros",   "Onni",       "Shirin",   "Jakub",     "Minjun",     "Pablo",     "Ayodele",
    "Tendai",    "Burak",      "Bence",    "Daan",      "Qing",       "Aoife",     "Rhys",
    "Amara",     "Caio",       "Jiwoo",    "Bram",      "Freya",      "Moussa",    "Joost",
    "Ani",       "Kristaps",   "Svetlana", "Nia",       "Rodrigo",    "Eetu",      "Guadalupe",
    "Ruby",      "Aroha",      "Takumi",   "Javier",    "Jonas",      "Jelena",    "Quang",
    "Anders",    "Yuna",       "Oliver",   "Saule",     "Ivan",       "Ella",      "Imani",
    "Kwame",     "Louis",      "Tamar",    "Grace",     "Xiu",        "Rafael",    "Agnieszka",
    "Sanne",     "Farhan",     "Aram",     "Dilani",    "Daiki",      "Kavya",     "Kofi",
    "Fernanda",  "Joaquin",    "Leilani",  "Baraka",    "Tomas",      "Arjun",     "Ignacio",
    "William",   "Bjorn",      "Yui",      "Eleni",     "Zeynep",     "Wojciech",  "Sergio",
    "Frieda",    "Thabo",      "Lotte",    "Francesca", "Minh",       "Yuki",      "Layla",
    "Kenji",     "Rania",      "Diego",    "Larissa",   "Rahul",      "Imran",     "Arash",
    "Tadas",     "Alessandro", "Catalina", "Suman",     "Lorenzo",    "Nurul",     "Amira",
    "Ishaan",    "Haruto",     "Erik",     "Mehmet",    "Bilal",      "Eitan",     "Lindiwe",
    "Giorgi",    "Sakura",     "Niamh",    "Sophie",    "Yusuf",      "Hao",       "Lena",
    "Emi",       "Katerina",   "Dariush",  "Giovanni",  "Maximilian", "Sigrid",    "Beatriz",
    "Khalid",    "Ngozi",      "Saanvi",   "Emily",     "Noa",        "Moana",     "Fatima",
    "Dylan",     "Nino",       "Aminata",  "Aino",      "Eilidh",     "Hannah",    "Zofia",
    "Lily",      "Yasmin",     "Tuan",     "Fiona",     "Elena",      "Szymon",    "Agus",
    "Giulia",    "Liga",       "Chloe",    "Lucia",     "Luka",       "Ciaran",    "Budi",
    "Kanya",     "Parisa",     "Anjali",   "Dimitra",   "Rasa",       "Theo",      "Karim",
    "Despina",   "Leticia",    "Emma",     "Kian",      "Itai",       "Dmitri",    "Sungmin",
    "Emiliano",  "Siobhan",    "Tama",     "Omar",      "Gabriel",    "Hafiz",     "Thao",
    "Lucas",     "Yannis",     "Emre"};

// Joins the fixed prefix and the name exactly as given, with no check against the table and no
// change of case: "Hugo" gives "pic_32/Hugo", and an empty name gives the bare "pic_32/". The
// result is a new string that belongs to the caller.
std::string opponent_picture(std::string_view name) {
  std::string path = "pic_32/";
  // Appended in a step of its own because std::string takes a string_view through +=, while a
  // plain + between the two is not in the standard library before C++26.
  path += name;
  return path;
}

// Makes one entry per name, 311 in all, in table order and each with the same two sizes of 256.
// The key comes from opponent_picture instead of being spelled out again, so a caller that builds
// the picture name of any table entry arrives at the key registered here.
void register_opponent_pictures(Resources& r) {
  for (std::string_view name : kOpponentNames) r.add_picture(opponent_picture(name), 256, 256);
}

}  // namespace pawnrise::tournament
