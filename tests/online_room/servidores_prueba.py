#!/usr/bin/python3
"""The room's servers for the tests: scripts/room-server's web and FTP
handlers over one folder with a throw-away account, plus switches that a test
sets by writing small files into a control folder:

  web_<name> or web   "404" (status 404), "500" (status 500), "doctype" (an
                      HTML page with status 200), "corta" (the first half of
                      the file, then the connection is closed), "trunca"
                      (the file cut in the middle of a record, sent with no
                      length, the connection then closed as at its end),
                      "recorta" (the same, cut after the last whole record
                      but one, without the closing line break), "entero"
                      (the whole file with no length), "desfasa" (the
                      file without the first byte of its last record,
                      sent whole: that record out of step, as in a file
                      written a byte short), "a_medias1" or "a_medias2"
                      (every other read, the first, the third..., caught
                      while an upload writes the file in place: its records
                      but the last, then one or two bytes of that one, with
                      their length; the reads between it are served whole;
                      the turn is kept in the file web_turno_<name>),
                      "vacio" (an
                      empty file, as one written in place reads while its
                      upload is under way), "espera" (answers after 10 s,
                      far past any client's limit), "cuelga" (answers
                      after 30 s, past the program's own limit; the request
                      goes to colgadas.log as it begins) or "tarde"
                      (answers 3 s late, within it; the request goes to
                      colgadas.log too); then the request goes on as usual
  fh, ip              the reply of CualFH.php / CualIP.php
  deshace_ERMss       "completa": once the tables file has been served with a
                      complete table in it (column 139 "1"), it is put back as
                      it was last served before (without one) and the first
                      stamp of ERLog moves on, as the write of a program that
                      read it then would; the time of that write (ms since
                      1970) goes to the file "deshecho"
  aguarda_ERMss       "siguiente": once a read of the tables file has its
                      answer (the connection closed after it), its thread
                      waits until a read of that file that came after it has
                      been served, as a thread of a busy server may be slow
                      to run on (the read goes to colgadas.log before its
                      answer); let go as a held request is too (see "Held")
  repone_<name>       "repone" (ERMss, ERUsr or ERCha): once an upload has
                      landed on that file, it is put back as it was before
                      and the file's stamp in ERLog moves on, as the write
                      of a program that read it before the upload would,
                      landing just after; each time goes to repuestos.log
  ftp_<COMMAND>       "reinicia" (the connection is reset), "rechaza" (a 550
                      reply), "espera" (the reply comes after 1.5 s),
                      "tarde" (after 3 s) or "retiene" (the command goes to
                      colgadas.log and waits, and the whole FTP server with
                      it, until the file suelta_ftp_<COMMAND> shows up,
                      which it then removes; see "Held" below)

  retraso             milliseconds that every web request and FTP command
                      waits before it is served ("50"), as a distant server's
  retiene_<name>      "N": N more web requests of that file are served, and
                      the next one is held (it goes to colgadas.log as it
                      begins) until the file suelta_<name> shows up, which
                      it then removes (see "Held" below). The switch is
                      then spent. "completa N"
                      (ERMss): only requests of the tables file while it
                      holds a complete table count; a request let through
                      (counted or not) is served the very bytes judged, a
                      held one the file as it stands when let go
  pausa_<name>        "retiene": a request, once past retiene_<name>, goes
                      to colgadas.log and waits before it is served until
                      the file suelta_pausa_<name> shows up (see "Held"),
                      as a busy server's thread may: a file written meanwhile
                      does not change what it is served
  ERFtpGen.ini        served in place of the room's parameter file (so that a
                      second pair of servers over the same folder names
                      itself in the parameters it gives)

A switch file may name how many times it acts ("reinicia 1"); without a count
it acts every time.

Held: a held request or command (or a read's thread after its answer) waits
for its release alone, never for a time the test did not choose: a test that
orders two programs by a hold lets it go on the other program's own report.
It also goes when the number in the file "sueltas" changes (each test's start
lets go what an earlier one left held), and at the latest after 300 s times
the scale of the tests' waits (TARVELO_ESCALA_ESPERAS), a guard for a test
that hangs. A hold longer than the program's own limit of a transfer fails
that transfer there.

Requests go to web.log and FTP commands to ftp.log, byte for byte; each
request of the tables file served with a complete table in it goes to
completas.log too. Prints "WEB <port>", "FTP <port>" and, with --tls, "CA <file>"."""

import argparse
import importlib.machinery
import importlib.util
import os
import socket
import struct
import threading
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_cargador = importlib.machinery.SourceFileLoader("room_server", os.path.join(RAIZ, "scripts", "room-server"))
_spec = importlib.util.spec_from_loader("room_server", _cargador)
rs = importlib.util.module_from_spec(_spec)
_cargador.exec_module(rs)

CONTROL = "."
# Header and record length of the room files, where "trunca", "recorta" and
# "desfasa" cut.
REGISTROS = {"ERMss": (6, 213), "ERUsr": (0, 13), "ERCha": (0, 110), "ERCnt": (0, 20), "ERLog": (0, 12)}


def registros(base):
    """The header and record length of room file `base` (friends files too)."""
    return REGISTROS.get(base, (0, 11) if base.startswith("ERAmg") else (0, 1))
_cerrojo = threading.Lock()


def interruptor(nombre):
    """The action of a switch file, one use of it spent; None when it is not set."""
    ruta = os.path.join(CONTROL, nombre)
    with _cerrojo:
        try:
            with open(ruta) as f:
                partes = f.read().split()
        except FileNotFoundError:
            return None
        if not partes:
            return None
        accion = partes[0]
        if len(partes) > 1:
            resto = int(partes[1]) - 1
            if resto <= 0:
                os.remove(ruta)
            else:
                rs.escribe_entero(ruta, b"%s %d" % (accion.encode(), resto))
        return accion


def retraso():
    """What the switch "retraso" makes every request wait, in seconds."""
    try:
        with open(os.path.join(CONTROL, "retraso")) as f:
            return int(f.read().split()[0]) / 1000
    except (OSError, ValueError, IndexError):
        return 0


def anota(nombre, linea):
    with _cerrojo:
        with open(os.path.join(CONTROL, nombre), "ab") as f:
            f.write(linea + b"\n")


# The tables file as it was last served without a complete table.
_ultima_incompleta = {}


def con_mesa_completa(texto):
    cabecera, lon = REGISTROS["ERMss"]
    return any(texto[i + 138:i + 139] == b"1" for i in range(cabecera, len(texto) - lon + 1, lon))


def nuevo_sello(anterior):
    """The server time "yymmddhhmmss", after `anterior` when that is not older."""
    ahora = time.time()
    try:
        previo = time.mktime(time.strptime(anterior.decode("ascii"), "%y%m%d%H%M%S"))
        ahora = max(ahora, previo + 1)
    except ValueError:
        pass
    return time.strftime("%y%m%d%H%M%S", time.localtime(ahora)).encode("ascii")


def escala_esperas():
    """The scale of the tests' waits, as their Plazo reads it."""
    try:
        return max(1, int(os.environ.get("TARVELO_ESCALA_ESPERAS", "1")))
    except ValueError:
        return 1


# The guard of a hold that nothing lets go: far past every wait of a test.
TOPE_RETENCION = 300 * escala_esperas()


def lee_control(nombre):
    try:
        with open(os.path.join(CONTROL, nombre), "rb") as f:
            return f.read()
    except OSError:
        return None


def espera_suelta(nombre):
    """Until the file suelta_<nombre> shows up (then removed), or every hold
    is let go ("sueltas" changes), or the guard's time has passed."""
    suelta = os.path.join(CONTROL, "suelta_" + nombre)
    sueltas = lee_control("sueltas")
    fin = time.monotonic() + TOPE_RETENCION
    while time.monotonic() < fin and not os.path.exists(suelta) and lee_control("sueltas") == sueltas:
        time.sleep(0.02)
    try:
        os.remove(suelta)
    except OSError:
        pass


def lee_servible(raiz, ruta):
    """The bytes of the file that request `ruta` names under `raiz`; None for
    none the web server serves (missing, or outside the folder)."""
    try:
        raiz = os.path.realpath(raiz)
        destino = os.path.realpath(os.path.join(raiz, ruta.lstrip("/")))
        if not destino.startswith(raiz + os.sep):
            return None
        with open(destino, "rb") as f:
            return f.read()
    except (OSError, ValueError):
        return None


def retiene(base, ruta, raiz):
    """Switch retiene_<base>: its count of requests let through, then this
    one held until the test lets it go (suelta_<base>). Returns the bytes it
    judged a request it let through by ("completa"), which are what that
    request is served: a read of the file again could find a table the hold
    never saw. None when it read nothing, or held the request."""
    interruptor_ = os.path.join(CONTROL, "retiene_" + base)
    with _cerrojo:
        try:
            with open(interruptor_) as f:
                partes = f.read().split()
            quedan = int(partes[-1])
        except (OSError, ValueError, IndexError):
            return None
        juzgado = None
        if partes[0] == "completa":
            juzgado = lee_servible(raiz, ruta)
            if juzgado is None or not con_mesa_completa(juzgado):
                return juzgado
        if quedan > 0:
            rs.escribe_entero(interruptor_, " ".join(partes[:-1] + ["%d" % (quedan - 1)]).encode())
            return juzgado
        os.remove(interruptor_)
    anota("colgadas.log", ruta.encode("latin-1"))
    espera_suelta(base)
    return None


# Reads of each tables file, numbered as they come: the last to come, and the
# latest whose serving has ended.
_lecturas = {}
_servidas = {}
_servida = threading.Condition()


def espera_servida(destino, n):
    """Until a read of `destino` after read n has been served, or every hold is
    let go ("sueltas" changes), or the guard's time has passed."""
    sueltas = lee_control("sueltas")
    fin = time.monotonic() + TOPE_RETENCION
    with _servida:
        while _servidas.get(destino, 0) <= n and lee_control("sueltas") == sueltas:
            queda = fin - time.monotonic()
            if queda <= 0:
                return
            _servida.wait(min(queda, 0.02))


# The web switches that serve the file's bytes altered.
RECORTES = ("corta", "trunca", "recorta", "entero", "desfasa", "a_medias1", "a_medias2")


class Web(rs.ManejadorWeb):
    def do_GET(self):
        ruta = self.ruta_pedida()
        anota("web.log", ruta.encode("latin-1"))
        time.sleep(retraso())
        base = ruta.rsplit("/", 1)[-1]
        juzgado = retiene(base, ruta, self.raiz)
        if interruptor("pausa_" + base) == "retiene":
            anota("colgadas.log", ruta.encode("latin-1"))
            espera_suelta("pausa_" + base)
        if base == "ERMss":
            return self.mesas(ruta, juzgado)
        propios = os.path.join(CONTROL, "ERFtpGen.ini")
        if base == "ERFtpGen.ini" and os.path.exists(propios):
            with open(propios, "rb") as f:
                return self.responde(200, f.read(), "application/octet-stream")
        return self.sirve(ruta, base)

    def mesas(self, ruta, juzgado):
        """The tables file (the bytes the hold judged, when it read them), and
        the write from an older read that switch deshace_ERMss makes once it
        holds a complete table."""
        destino = os.path.join(os.path.realpath(self.raiz), ruta.lstrip("/"))
        with _servida:
            n = _lecturas[destino] = _lecturas.get(destino, 0) + 1
        try:
            self.mesas_servidas(ruta, destino, n, juzgado)
        finally:
            with _servida:
                _servidas[destino] = max(_servidas.get(destino, 0), n)
                _servida.notify_all()

    def mesas_servidas(self, ruta, destino, n, juzgado):
        # One read of the file: what is served is what is judged complete or
        # not, here and by the hold.
        leido = juzgado if juzgado is not None else lee_servible(self.raiz, ruta)
        completa = leido is not None and con_mesa_completa(leido)
        # Kept before the answer goes: the client may read again as soon as it
        # has the answer, while this request's thread has yet to run on.
        if leido is not None and not completa:
            with _cerrojo:
                _ultima_incompleta[destino] = leido
        aguarda = interruptor("aguarda_ERMss") == "siguiente"
        if aguarda:
            anota("colgadas.log", ruta.encode("latin-1"))
        self.sirve(ruta, "ERMss", leido)
        if aguarda:
            self.cierra()
            espera_servida(destino, n)
        if not completa:
            return
        anota("completas.log", ruta.encode("latin-1"))
        with _cerrojo:
            anterior = _ultima_incompleta.get(destino)
        if anterior is None or not os.path.exists(os.path.join(CONTROL, "deshace_ERMss")):
            return
        if interruptor("deshace_ERMss") != "completa":
            return
        escribe_de_otro(destino, anterior)
        rs.escribe_entero(os.path.join(CONTROL, "deshecho"), b"%d" % int(time.time() * 1000))

    def sirve(self, ruta, base, cuerpo=None):
        """The file, or the bytes `cuerpo` already read of it, as the switches
        web_<base> and web make of it."""
        accion = interruptor("web_" + base) or interruptor("web")
        if accion == "404":
            return self.responde(404, b"No encontrado")
        if accion == "500":
            return self.responde(500, b"Error interno")
        if cuerpo is None and accion in RECORTES:
            cuerpo = self.lee(ruta)
        if accion == "corta":
            return self.corta(cuerpo)
        if accion in ("trunca", "recorta", "entero"):
            return self.sin_longitud(cuerpo, base, accion)
        if accion == "desfasa":
            return self.desfasado(cuerpo, base)
        if accion in ("a_medias1", "a_medias2"):
            return self.a_medias(cuerpo, base, int(accion[-1]))
        if accion == "vacio":
            return self.responde(200, b"", "application/octet-stream")
        if accion == "doctype":
            return self.responde(200, b"<!DOCTYPE html>\n<html><body>Error del servidor</body></html>\n", "text/html")
        if accion == "espera":
            time.sleep(10)
        if accion == "cuelga":
            anota("colgadas.log", ruta.encode("latin-1"))
            time.sleep(30)
        if accion == "tarde":
            anota("colgadas.log", ruta.encode("latin-1"))
            time.sleep(3)
        if cuerpo is not None:
            return self.responde(200, cuerpo, "application/octet-stream")
        return super().do_GET()

    def corta(self, cuerpo):
        """The file announced whole, half of it sent, the connection closed."""
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo[: len(cuerpo) // 2])
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(socket.SHUT_RDWR)

    def cierra(self):
        """The answer sent whole and the connection closed on it: nothing the
        thread does after keeps the client waiting (the answer has its length,
        so no TLS close is owed)."""
        self.wfile.flush()
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_WR)
        except OSError:
            pass  # the client went first

    def sin_longitud(self, cuerpo, base, accion):
        """The file (cut short, unless "entero") sent with no length: the end
        of the connection is the only end the body has."""
        cabecera, lon = registros(base)
        registros_ = max(0, len(cuerpo) - cabecera) // lon
        if accion == "recorta":
            corte = cabecera + max(0, registros_ - 1) * lon
        elif accion == "trunca":
            corte = cabecera + registros_ // 2 * lon + lon // 2
        else:
            corte = len(cuerpo)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.end_headers()
        self.wfile.write(cuerpo[:corte])
        self.wfile.flush()
        self.close_connection = True
        if hasattr(self.connection, "unwrap"):
            self.connection.unwrap()  # TLS: closed cleanly, as a whole body would be

    def desfasado(self, cuerpo, base):
        """The file without the first byte of its last whole record, with its
        length: what follows it reads one byte out of step."""
        cabecera, lon = registros(base)
        enteros = max(0, len(cuerpo) - cabecera) // lon
        if enteros > 0:
            i = cabecera + (enteros - 1) * lon
            cuerpo = cuerpo[:i] + cuerpo[i + 1:]
        return self.responde(200, cuerpo, "application/octet-stream")

    def a_medias(self, cuerpo, base, bytes_):
        """Every other read, the file as an upload in place leaves it while its
        last record is being written: its first bytes only."""
        cabecera, lon = registros(base)
        turno = os.path.join(CONTROL, "web_turno_" + base)
        with _cerrojo:
            entero = os.path.exists(turno)
            if entero:
                os.remove(turno)
            else:
                rs.escribe_entero(turno, b"1")
        enteros = max(0, len(cuerpo) - cabecera) // lon
        if not entero and enteros > 0:
            cuerpo = cuerpo[: cabecera + (enteros - 1) * lon + bytes_]
        return self.responde(200, cuerpo, "application/octet-stream")

    def lee(self, ruta):
        cuerpo = lee_servible(self.raiz, ruta)
        return b"x" * 100 if cuerpo is None else cuerpo

    def consulta(self, ruta):
        for pedida, archivo in (("/DirER/CualFH.php", "fh"), ("/DirER/CualIP.php", "ip")):
            propia = os.path.join(CONTROL, archivo)
            if ruta == pedida and os.path.exists(propia):
                with open(propia, "rb") as f:
                    return f.read()
        return super().consulta(ruta)


# Where each room file's stamp lies in ERLog.
SELLOS = {"ERMss": 0, "ERUsr": 12, "ERCha": 24}


def escribe_de_otro(destino, contenido):
    """`contenido` written over room file `destino`, its stamp in ERLog
    renewed, as another program's write would leave them: each file whole,
    as an upload lands, since the web reads take no lock."""
    i = SELLOS[os.path.basename(destino)]
    with _cerrojo:
        rs.escribe_entero(destino, contenido)
        log = os.path.join(os.path.dirname(destino), "ERLog")
        with open(log, "rb") as f:
            sellos = f.read()
        if len(sellos) >= 36:
            rs.escribe_entero(log, sellos[:i] + nuevo_sello(sellos[i:i + 12]) + sellos[i + 12:])


class Interruptores:
    auth_failed_timeout = 0  # a refused log-in answers at once

    def ftp_RNTO(self, path):
        """The last step of an upload; switch repone_<name> undoes it."""
        base = os.path.basename(path)
        previo = None
        if base in SELLOS and os.path.exists(os.path.join(CONTROL, "repone_" + base)):
            try:
                with open(path, "rb") as f:
                    previo = f.read()
            except OSError:
                previo = None
        resultado = super().ftp_RNTO(path)
        if previo is None or interruptor("repone_" + base) != "repone":
            return resultado
        escribe_de_otro(path, previo)
        anota("repuestos.log", base.encode("latin-1"))
        return resultado

    def pre_process_command(self, line, cmd, arg):
        anota("ftp.log", line.encode("latin-1"))
        time.sleep(retraso())
        accion = interruptor("ftp_" + cmd.upper())
        if accion == "rechaza":
            self.respond("550 Orden %s rechazada por el servidor." % cmd.upper())
            return
        if accion == "reinicia":
            # A reset, not a polite close: no linger.
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.close()
            return
        if accion == "espera":
            time.sleep(1.5)
        if accion == "tarde":
            time.sleep(3)
        if accion == "retiene":
            anota("colgadas.log", line.encode("latin-1"))
            espera_suelta("ftp_" + cmd.upper())
        return super().pre_process_command(line, cmd, arg)


class Ftp(Interruptores, rs.ManejadorFtp):
    pass


class FtpTls(Interruptores, rs.ManejadorFtpTls):
    pass


def main():
    global CONTROL
    p = argparse.ArgumentParser()
    p.add_argument("--carpeta", required=True)
    p.add_argument("--control", required=True)
    p.add_argument("--usuario", required=True)
    p.add_argument("--clave", required=True)
    p.add_argument("--tls", action="store_true")
    a = p.parse_args()
    CONTROL = a.control
    rs.prepara_sala(a.carpeta)
    certificado = rs.crea_certificado(a.control) if a.tls else None
    web, ftp = rs.crea_servidores(a.carpeta, "127.0.0.1", 0, 0, a.usuario, a.clave, certificado,
                                  manejador_web=Web, manejador_ftp=Ftp, manejador_ftp_tls=FtpTls)
    if certificado:
        print("CA %s" % certificado[0], flush=True)
    rs.sirve(web, ftp)


if __name__ == "__main__":
    main()
