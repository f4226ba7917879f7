#!/usr/bin/env python3
"""A real SMTP server on loopback for the mail tests.

Usage: smtp_server.py OUTPUT_FOLDER [USER PASSWORD] [--tls CERT KEY]

Prints "READY <port>" when it accepts connections and runs until its standard input closes.
Every accepted message is written as OUTPUT_FOLDER/msg-N.eml (as received) and msg-N.json (as an
independent reader sees it: envelope, decoded headers, text and attachments). Recipients whose
address starts with "odrzuc" are refused with 550. With USER and PASSWORD the server demands a
login and accepts only those. With --tls the server offers STARTTLS with that certificate and
accepts mail (and logins) only over TLS.
"""
import base64
import email
import email.policy
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

args = sys.argv[1:]
tls = None
if "--tls" in args:
    i = args.index("--tls")
    tls = (args[i + 1], args[i + 2])
    del args[i:i + 3]
out = args[0]
user = args[1].encode() if len(args) > 1 else None
password = args[2].encode() if len(args) > 2 else None


class Handler:
    def __init__(self):
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("odrzuc"):
            return "550 5.1.1 Brak takiej skrzynki"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(out, "msg-%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        msg = email.message_from_bytes(envelope.original_content or envelope.content,
                                       policy=email.policy.default)
        body = msg.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login_name(session),
            "tls": session.ssl is not None,
            "from": str(msg["from"]),
            "to": str(msg["to"] or ""),
            "cc": str(msg["cc"] or ""),
            "bcc": str(msg["bcc"] or ""),
            "subject": str(msg["subject"]),
            "object": str(msg["x-orvane-obiekt"] or ""),
            "text": body.get_content().replace("\r\n", "\n") if body is not None else None,
            "attachments": [
                {"name": part.get_filename(), "type": part.get_content_type(),
                 "data": base64.b64encode(part.get_payload(decode=True)).decode()}
                for part in msg.iter_attachments()
            ],
        }
        with open(base + ".json.tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(base + ".json.tmp", base + ".json")
        return "250 Message accepted for delivery"


def login_name(session):
    data = getattr(session, "auth_data", None)
    if isinstance(data, LoginPassword):
        return data.login.decode()
    if isinstance(data, bytes):
        return data.decode()
    return None


def authenticate(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password:
        return AuthResult(success=True, auth_data=auth_data)
    return AuthResult(success=False, handled=False)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port = free_port()
kwargs = {}
if user is not None:
    kwargs.update(authenticator=authenticate, auth_required=True, auth_require_tls=tls is not None)
if tls is not None:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(tls[0], tls[1])
    kwargs.update(tls_context=context, require_starttls=True)
controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
print("READY %d" % port, flush=True)
try:
    sys.stdin.read()
finally:
    controller.stop()
