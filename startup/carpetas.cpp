// Folders and the copy of the examples. The per-user folder replaces a
// folder shared by every user of the machine; the probe that decides whether to
// copy looks for the example file under the name it is copied with, and no copy
// ever replaces a file, so the user's own settings and games are never overwritten.
#include "startup/carpetas.h"

#include "engine/contexto.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QString>

namespace tarvelo {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void CreaCarpetaPrivada(const std::string& carpeta) {
  QDir().mkpath(Q(carpeta));
  QFile::setPermissions(Q(carpeta), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Copies one file unless the target exists; a failed copy is skipped.
void CopiaSiFalta(const std::string& origen, const std::string& destino) {
  if (QFile::exists(Q(destino)) || !QFile::copy(Q(origen), Q(destino))) return;
  // The installation's copies may be read-only; the user's own are not.
  QFile::setPermissions(Q(destino), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

std::string ConSeparador(std::string carpeta) {
  while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
  if (carpeta != "/") carpeta += '/';
  return carpeta;
}

void FijaCarpetas(Contexto& c, const std::string& instalacion) {
  auto& a = c.ajustes;
  a.RutaInstalacion = ConSeparador(instalacion);
  a.RutaPrograma = a.RutaInstalacion;
  a.RutaDatos = a.RutaPrograma + "Datos/";
  a.RutaDatosRed = a.RutaPrograma + "DatosER/";
}

void PreparaCarpetaDatos(Contexto& c, const std::string& carpetaUsuario) {
  auto& a = c.ajustes;
  QFile sonda(Q(a.RutaPrograma + "DUZU.WRK"));
  if (sonda.open(QIODevice::WriteOnly)) {
    sonda.close();
    sonda.remove();
    return;
  }
  const std::string instalacion = a.RutaPrograma;
  a.RutaPrograma = ConSeparador(carpetaUsuario);
  a.RutaDatos = a.RutaPrograma + "Datos/";
  a.RutaDatosRed = a.RutaPrograma + "DatosER/";
  CreaCarpetaPrivada(a.RutaPrograma);
  CreaCarpetaPrivada(a.RutaDatos);
  CreaCarpetaPrivada(a.RutaDatosRed);
  if (QFile::exists(Q(a.RutaPrograma + std::string(ArchivoEjemploImportacion)))) return;
  CopiaSiFalta(instalacion + std::string(ArchivoEjemploImportacion),
               a.RutaPrograma + std::string(ArchivoEjemploImportacion));
  CopiaSiFalta(instalacion + "Datos/Tarv36.ini", a.RutaDatos + "Tarv36.ini");
  for (auto codigo : CodigosEjemplo) {
    const std::string nombre = std::string(codigo) + ".ddt";
    CopiaSiFalta(instalacion + "Datos/" + nombre, a.RutaDatos + nombre);
  }
}

}  // namespace tarvelo
